// thornring-ask describe: a molecule's values as name: value lines or one
// JSON object, in the window's notation; a molecule outside the class is
// bad input with the reader's message.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "chem/rdkit_adapter.h"
#include "cli/ask.h"
#include "expect_answers.h"
#include "ask_words.h"

namespace thornring::cli {
namespace {

// Methylcyclononane: the window's Randic is 4.90, the true one 4.894; the
// edge family's Zagreb (43) is not M1 (42).
constexpr const char* kMethylcyclononaneLines =
    "smiles: CC1CCCCCCCC1\n"
    "thorns: methyl\n"
    "vertices: 10\n"
    "n1: 1\nn2: 8\nn3: 1\nn4: 0\n"
    "m1: 42\n"
    "modified_m1: 3+16/144\n"
    "m11: 0\nm12: 0\nm13: 1\nm14: 0\nm22: 7\nm23: 2\nm24: 0\nm33: 0\nm34: 0\nm44: 0\n"
    "zagreb: 43\n"
    "modified_zagreb: 2+60/144\n"
    "randic: 4.90\n"
    "randic_true: 4.893847\n"
    "first-zagreb: 42\nforgotten: 92\nharmonic: 4.800000 (24/5)\nsum-connectivity: 4.894427\n"
    "geometric-arithmetic: 9.825617\nabc: 7.180458\naugmented-zagreb: 75.375000 (603/8)\nsombor: 30.172370\n"
    "inverse-sum-indeg: 10.150000 (203/20)\nsymmetric-division-deg: 21.666667 (65/3)\n"
    "wiener: 119\nhyper-wiener: 249\nszeged: 185\npi: 90\nmostar: 16\ndegree-distance: 468\ngutman: 459\n"
    "harary: 1339/60\nbalaban-j: 2.146283\neccentric-connectivity: 85";

// The JSON form turns the thorns into an array. It quotes a value that is in the window's notation
// or carries its exact fraction, such as 3+16/144, 4.90 or 4.800000 (24/5), and leaves whole
// numbers and plain decimals as numbers. The rows with a bracketed fraction use the raw string
// delimiter j, because their text holds a closing bracket followed by a quote, which would end a
// plain raw string early.
constexpr const char* kMethylcyclononaneJson =
    R"({"smiles": "CC1CCCCCCCC1", "thorns": ["methyl"], "vertices": 10, "n1": 1, "n2": 8, "n3": 1, "n4": 0, )"
    R"("m1": 42, "modified_m1": "3+16/144", "m11": 0, "m12": 0, "m13": 1, "m14": 0, "m22": 7, "m23": 2, )"
    R"("m24": 0, "m33": 0, "m34": 0, "m44": 0, "zagreb": 43, "modified_zagreb": "2+60/144", "randic": "4.90", )"
    R"j("randic_true": 4.893847, "first-zagreb": 42, "forgotten": 92, "harmonic": "4.800000 (24/5)", )j"
    R"("sum-connectivity": 4.894427, "geometric-arithmetic": 9.825617, "abc": 7.180458, )"
    R"j("augmented-zagreb": "75.375000 (603/8)", "sombor": 30.172370, "inverse-sum-indeg": "10.150000 (203/20)", )j"
    R"j("symmetric-division-deg": "21.666667 (65/3)", "wiener": 119, "hyper-wiener": 249, "szeged": 185, "pi": 90, "mostar": 16, )j"
    R"("degree-distance": 468, "gutman": 459, "harary": "1339/60", "balaban-j": 2.146283, "eccentric-connectivity": 85})";

// The expected values follow from the bond counts m13 = 1, m22 = 7 and m23 = 2. Zagreb is 3 + 7 ·
// 4 + 2 · 6 = 43, its modified form 1/3 + 7/4 + 2/6 = 2+60/144, the true Randic index 1/√3 + 7/2 +
// 2/√6 = 4.893847. Rounding each bond's term to two decimals first gives 0.58 + 3.50 + 0.82 =
// 4.90. From the degrees, modified M1 is 1 + 8/4 + 1/9 = 3+16/144.
TEST(AskDescribe, ValuesAsLinesOrJson) {
  // Two spellings of one molecule must give the same text, since the answer prints its own SMILES
  // and not the one typed. The option may stand before or after the molecule, and text is the
  // format when none is named. In the last case the explicit hydrogen is no vertex, so
  // cyclopropane with three remains; its missing thorns are an empty array, and harary is a string
  // even when it is whole.
  const LineCase cases[] = {
      {"describe CC1CCCCCCCC1", kMethylcyclononaneLines},
      {"describe C1CCCCCCCC1C", kMethylcyclononaneLines},
      {"describe CC1CCCCCCCC1 --format json", kMethylcyclononaneJson},
      {"describe --format json CC1CCCCCCCC1", kMethylcyclononaneJson},
      {"describe --format text CC1CCCCCCCC1", kMethylcyclononaneLines},
      {"describe [H]C1CC1 --format json",
       R"({"smiles": "C1CC1", "thorns": [], "vertices": 3, "n1": 0, "n2": 3, "n3": 0, "n4": 0, "m1": 12, )"
       R"("modified_m1": "0+108/144", "m11": 0, "m12": 0, "m13": 0, "m14": 0, "m22": 3, "m23": 0, "m24": 0, )"
       R"("m33": 0, "m34": 0, "m44": 0, "zagreb": 12, "modified_zagreb": "0+108/144", "randic": "1.50", )"
       R"j("randic_true": 1.500000, "first-zagreb": 12, "forgotten": 24, "harmonic": "1.500000 (3/2)", )j"
       R"j("sum-connectivity": "1.500000 (3/2)", "geometric-arithmetic": 3, "abc": 2.121320, "augmented-zagreb": 24, )j"
       R"("sombor": 8.485281, "inverse-sum-indeg": 3, "symmetric-division-deg": 6, "wiener": 3, "hyper-wiener": 3, "szeged": 3, "pi": 6, "mostar": 0, )"
       R"("degree-distance": 12, "gutman": 12, "harary": "3", "balaban-j": 2.250000, "eccentric-connectivity": 6})"},
  };
  expectAnswers(cases);
}

// Cyclohexane: pairs at distances 1, 2 and 3 six, six and three times; every
// bond splits the ring 3 : 3, every distance sum is 9.
TEST(AskDescribe, TheDistanceBasedIndicesOfCyclohexane) {
  // By hand from those distances: Wiener 6 · 1 + 6 · 2 + 3 · 3 = 27, hyper-Wiener (6 · 2 + 6 · 6 +
  // 3 · 12)/2 = 42, Harary 6 + 6/2 + 3/3 = 10. Szeged is 6 · 3 · 3 = 54, PI 6 · 6 = 36, and Mostar
  // 0 because both sides of each bond are equal. Degree distance is 6 · 2 · 9 = 108, Gutman 4 · 27
  // = 108, Balaban J 6/2 · 6/9 = 2, eccentric connectivity 6 · 2 · 3 = 36.
  const LineResult result = answerLine("describe C1CCCCC1");
  ASSERT_EQ(result.status, LineStatus::Answered);
  const std::string_view text = result.text;
  // Matching the end of the text fixes the order of the lines and that nothing follows the last
  // one; the leading line break makes randic_true start a line. Whole values such as harmonic: 3
  // are written without decimals, while randic_true and balaban-j keep six places even at 3 and 2.
  EXPECT_TRUE(text.ends_with("\nrandic_true: 3.000000\n"
                             "first-zagreb: 24\nforgotten: 48\nharmonic: 3\nsum-connectivity: 3\n"
                             "geometric-arithmetic: 6\nabc: 4.242641\naugmented-zagreb: 48\nsombor: 16.970563\n"
                             "inverse-sum-indeg: 6\nsymmetric-division-deg: 12\n"
                             "wiener: 27\nhyper-wiener: 42\nszeged: 54\npi: 36\nmostar: 0\ndegree-distance: 108\n"
                             "gutman: 108\nharary: 10\nbalaban-j: 2.000000\neccentric-connectivity: 36"))
      << text;
}

// The Sombor index, summed here over the bonds' end degrees as listed by
// hand, is describe's "sombor" line and JSON number; an index with a
// rational value that is not whole, the harmonic one, is a string in JSON.
TEST(AskDescribe, TheIndexTablesIndicesFromTheBondsDegrees) {
  // The harmonic value is written out by hand with its fraction, while the Sombor value is
  // computed in the loop from the bonds, so neither expectation comes from the code under test.
  struct Case {
    const char* smiles;
    std::vector<std::pair<int, int>> bonds;  // the end degrees of each bond
    const char* harmonic;
  };
  // Each list has one pair per bond, as many as there are vertices because the molecule has one
  // ring. For methylcyclobutane the harmonic index is 2/4 + 2 · 2/5 + 2 · 2/4 = 23/10, and the
  // Sombor index √10 + 2√13 + 2√8 = 16.030234. A changed SMILES needs its pairs and its fraction
  // changed with it.
  const Case cases[] = {
      // The methyl's bond, two ring bonds at its carbon, two more in the ring.
      {"CC1CCC1", {{1, 3}, {2, 3}, {2, 3}, {2, 2}, {2, 2}}, "2.300000 (23/10)"},
      // Three methyls on the quaternary carbon, its bond to the ring, the ring.
      {"CC(C)(C)C1CC1", {{1, 4}, {1, 4}, {1, 4}, {3, 4}, {2, 3}, {2, 3}, {2, 2}}, "2.785714 (39/14)"},
      {"CC1(C)CCCC1", {{1, 4}, {1, 4}, {2, 4}, {2, 4}, {2, 2}, {2, 2}, {2, 2}}, "2.966667 (89/30)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    double sombor = 0;
    for (const auto& [i, j] : c.bonds) sombor += std::sqrt(static_cast<double>(i * i + j * j));
    char expected[32];
    // The comparison is between texts, so the sum must be written with the same six decimals
    // describe prints. The buffer is ample: the sums here have two digits before the point.
    std::snprintf(expected, sizeof expected, "%.6f", sombor);
    const LineResult text = answerLine(std::string("describe ") + c.smiles);
    ASSERT_EQ(text.status, LineStatus::Answered) << text.text;
    // The line breaks on both sides make this a match of a whole line, so extra digits or a longer
    // name ending in sombor would not pass.
    EXPECT_NE(text.text.find(std::string("\nsombor: ") + expected + "\n"), std::string::npos) << text.text;
    EXPECT_NE(text.text.find(std::string("\nharmonic: ") + c.harmonic + "\n"), std::string::npos) << text.text;
    const LineResult json = answerLine(std::string("describe ") + c.smiles + " --format json");
    // In JSON the comma right after the digits shows that the Sombor value is a bare number; the
    // harmonic one below must have its quotes.
    EXPECT_NE(json.text.find(std::string("\"sombor\": ") + expected + ","), std::string::npos) << json.text;
    EXPECT_NE(json.text.find(std::string("\"harmonic\": \"") + c.harmonic + "\","), std::string::npos) << json.text;
  }
}

// The words are joined by commas without blanks, as --thorns takes them. Their order does not
// follow the SMILES: the first case writes tert-butyl, isobutyl and ethyl in that order and is
// answered ethyl,isobutyl,tert-butyl. A bare ring says none.
TEST(AskDescribe, ThornsAreTheCommandLinesWords) {
  struct Case { const char* line; const char* want; };
  const Case cases[] = {
      {"describe CC(C)(C)C1CC(CC(C)C)C1CC", "thorns: ethyl,isobutyl,tert-butyl"},
      {"describe CCC(C)C1CCC1CCCC", "thorns: butyl,sec-butyl"},
      {"describe C1CCC1", "thorns: none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const LineResult result = answerLine(c.line);
    // The thorns line is neither first nor last in the answer, so it has a line break on both
    // sides, and a longer or shorter list of kinds cannot match.
    EXPECT_NE(result.text.find(std::string("\n") + c.want + "\n"), std::string::npos) << result.text;
  }
  EXPECT_NE(answerLine("describe CC(C)(C)C1CC(CC(C)C)C1CC --format json")
                .text.find(R"("thorns": ["ethyl", "isobutyl", "tert-butyl"])"),
            std::string::npos);
}

TEST(AskDescribe, MoleculesOutsideTheClassAndBadWordsAreBadInput) {
  // Atoms and characters are counted from 1. In CCCCCC1CC1 the chain is atoms 1 to 5 and the ring
  // starts at atom 6, which is why the branch starts at atom 5. In the last case é is two bytes
  // but one character, number 2, and the literal is split after it because the C that follows
  // would be read as another hex digit. The paths /tmp and /dev/null tie these cases to a
  // Unix-like system.
  const LineCase cases[] = {
      {"describe c1ccccc1", "error: the bond between atoms 1 and 2 is an aromatic bond: every bond must be single"},
      {"describe CCCCCC1CC1",
       "error: the branch on ring atom 6 (C) starting at atom 5 is a branch of 5 carbons, a chain: none of the eight "
       "thorn kinds, which have one to four carbons"},
      {"describe CC.C1CC1", "error: the input holds 2 separate molecules: give one molecule"},
      {"describe", "error: describe: a SMILES, --molfile FILE or --sdf FILE is missing"},
      {"describe C1CC1 C1CCC1", "error: describe takes one SMILES; 'C1CCC1' is a second word"},
      {"describe C1CC1 --molfile x.mol", "error: describe takes one of a SMILES, --molfile FILE or --sdf FILE"},
      {"describe C1CC1 --format xml", "error: --format: unknown format 'xml' (use text or json)"},
      {"describe C1CC1 --format", "error: --format: a value is missing"},
      {"describe C1CC1 --format json --format text", "error: --format: given more than once"},
      {"describe C1CC1 --svg x.svg", "error: unknown option '--svg' for describe (use --molfile FILE, --sdf FILE or --format text|json)"},
      {"describe --molfile /nonexistent/thornring.mol", "error: --molfile: '/nonexistent/thornring.mol': no such file"},
      {"describe --molfile /tmp", "error: --molfile: '/tmp' is a directory, not a file"},
      {"describe --molfile /dev/null", "error: --molfile: '/dev/null' is a character device, not a regular file"},
      {"describe C\xC3\xA9" "C1CC1", "error: character 2 ('\xC3\xA9') cannot be part of a SMILES (a name may follow the SMILES after a blank)"},
  };
  expectAnswers(cases, LineStatus::BadInput);
}

// A SMILES with bytes that are not UTF-8 is quoted escaped, on one line.
TEST(AskDescribe, MessagesStayOneLineOfUtf8) {
  // The words are passed already split, so the line break and the byte ff reach the reader inside
  // one word.
  const LineResult result = answerWords({"describe", "C1C\xff\n"});
  EXPECT_EQ(result.status, LineStatus::BadInput);
  // An answer to a bad word has to fit on one line, so the line break in the input may not come
  // back raw in the message.
  EXPECT_EQ(result.text.find('\n'), std::string::npos);
  EXPECT_NE(result.text.find("\\xFF"), std::string::npos) << result.text;
}

// The molecule is built as nine ring vertices, the first carrying thorn kind 1, methyl, and
// written to disk. Reading it back must give the very lines the SMILES gives, so the two input
// paths are held to one answer.
TEST(AskDescribe, MolfileAndTheCommandLine) {
  const auto path = std::filesystem::temp_directory_path() / "thornring_ask_describe_test.mol";
  {
    // The inner block closes the stream, so the file is complete on disk before runMain opens it.
    std::ofstream file(path);
    file << molfile(Molecule({{1}, {}, {}, {}, {}, {}, {}, {}, {}}));
  }
  std::istringstream none;
  std::ostringstream out, err;
  EXPECT_EQ(runMain({"describe", "--molfile", path.string()}, none, out, err), kExitAnswered);
  // The constant has no line break at its end; the command line adds one.
  EXPECT_EQ(out.str(), std::string(kMethylcyclononaneLines) + "\n");
  std::filesystem::remove(path);

  // A refused molecule leaves standard output empty and puts its message on standard error, after
  // the program's name and not after the word error. Fresh streams keep the first call's output
  // out of these checks.
  std::ostringstream refusedOut, refusedErr;
  EXPECT_EQ(runMain(words("describe C1CCN1"), none, refusedOut, refusedErr), kExitBadInput);
  EXPECT_EQ(refusedOut.str(), "");
  EXPECT_EQ(refusedErr.str(), "thornring-ask: atom 4 (N) is not carbon: every atom must be a carbon\n");
}

// An SD file: each record on a line of its own, named by its header's first
// line; a bad record gets an error line in its place, the others are read,
// and the exit status says something was wrong.
TEST(AskDescribe, EveryRecordOfAnSdFile) {
  const auto path = std::filesystem::temp_directory_path() / "thornring_ask_describe_test.sdf";
  const Molecule methylcyclononane({{1}, {}, {}, {}, {}, {}, {}, {}, {}});
  {
    std::ofstream file(path);
    // The name replaces the first line molfile writes, everything up to its first line break. The
    // note field after it must not show up in the output. The second record is written out by hand
    // with a nitrogen as its first atom, so that the failure lies between two good records.
    file << "methylcyclononane\n" << molfile(methylcyclononane).substr(molfile(methylcyclononane).find('\n') + 1)
         << ">  <note>\nkept out\n\n$$$$\n"
         << "aza\n     RDKit          2D\n\n  3  3  0  0  0  0  0  0  0  0999 V2000\n"
         << "    0.0000    0.0000    0.0000 N   0  0\n    1.0000    0.0000    0.0000 C   0  0\n"
         << "    0.5000    1.0000    0.0000 C   0  0\n  1  2  1  0\n  2  3  1  0\n  1  3  1  0\nM  END\n$$$$\n"
         << molfile(Molecule({{}, {}, {}}));  // the last record without its "$$$$"
  }
  std::istringstream none;
  std::ostringstream out, err;
  // The exit status is that of bad input although two of the three records are described.
  EXPECT_EQ(runMain({"describe", "--sdf", path.string()}, none, out, err), kExitBadInput);
  const std::vector<std::string> lines = [&] {
    std::vector<std::string> result;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) result.push_back(line);
    return result;
  }();
  ASSERT_EQ(lines.size(), 3u) << out.str();
  std::string oneLine = kMethylcyclononaneLines;
  // In an SD file's answer the lines of one molecule are joined by a semicolon and a blank. The
  // replacement holds no line break, so the loop ends once the last one is gone.
  for (std::size_t at; (at = oneLine.find('\n')) != std::string::npos;) oneLine.replace(at, 1, "; ");
  // A record's name stands between its SMILES and its thorns.
  oneLine.insert(oneLine.find("; thorns"), "; name: methylcyclononane");
  EXPECT_EQ(lines[0], oneLine);
  EXPECT_EQ(lines[1], "error: record 2: atom 1 (N) is not carbon: every atom must be a carbon");
  EXPECT_TRUE(lines[2].starts_with("smiles: C1CC1; thorns: none; vertices: 3")) << lines[2];
  // The count of failed records goes to standard error once, while the error of the record itself
  // keeps its place among the answers on standard output.
  EXPECT_EQ(err.str(), "thornring-ask: --sdf: 1 of 3 records could not be described\n");

  std::ostringstream json, jsonErr;
  EXPECT_EQ(runMain({"describe", "--sdf", path.string(), "--format", "json"}, none, json, jsonErr), kExitBadInput);
  // In JSON a failed record is an object with its number, so a reader can tell which record it
  // stands for.
  EXPECT_NE(json.str().find(R"({"record": 2, "error": "record 2: atom 1 (N) is not carbon)"), std::string::npos) << json.str();
  std::filesystem::remove(path);

  const LineCase refused[] = {
      {"describe --sdf /no/such/file.sdf", "error: --sdf: '/no/such/file.sdf': no such file"},
      {"describe --sdf /dev/null", "error: --sdf: '/dev/null' is a character device, not a regular file"},
      {"describe C1CC1 --sdf x.sdf", "error: describe takes one of a SMILES, --molfile FILE or --sdf FILE"},
  };
  expectAnswers(refused, LineStatus::BadInput);
}

// How an SD file's records are framed: a "$$$$" missing between two records
// is named, a last record may end with its "M  END" and the end of the file,
// a file cut short inside a record or a compressed file is named as such.
TEST(AskDescribe, SdFramingProblemsAreNamed) {
  const auto path = std::filesystem::temp_directory_path() / "thornring_ask_describe_frames.sdf";
  const std::string ring3 = molfile(Molecule({{}, {}, {}}));
  const std::string ring4 = molfile(Molecule({{}, {}, {}, {}}));
  // Cutting at the end line leaves the atoms and bonds whole, so the missing end is the one thing
  // wrong with this record.
  const std::string cut = ring4.substr(0, ring4.find("M  END"));
  struct Case {
    std::string file, out, err;
    int status;
  };
  const std::string c3 = "smiles: C1CC1; thorns: none; vertices: 3;", c4 = "smiles: C1CCC1; thorns: none; vertices: 4;";
  // In the first case the second and third molecules are read as one record, hence 1 of 2 and not
  // 1 of 3. Windows line ends are taken, and blank lines after the last separator are no record.
  // Text made of blanks and a separator alone counts as an empty file, whose message goes to
  // standard error with nothing on standard output.
  const Case cases[] = {
      // The second record's "$$$$" is missing: the third runs into it.
      {ring3 + "$$$$\n" + ring4 + ring3 + "$$$$\n", c3 + "\nerror: record 2 has no '$$$$' line after it: a second "
                                                         "'M  END' follows, so the next record is lost in it\n",
       "thornring-ask: --sdf: 1 of 2 records could not be described\n", kExitBadInput},
      {ring3 + "$$$$\n" + ring4, c3 + "\n" + c4 + "\n", "", kExitAnswered},
      {ring3 + "$$$$\r\n" + ring4 + "\r\n\r\n", c3 + "\n" + c4 + "\n", "", kExitAnswered},
      {ring3 + "$$$$\n" + cut,
       c3 + "\nerror: record 2: the file ends inside it, before its 'M  END' line (the file is cut short)\n",
       "thornring-ask: --sdf: 1 of 2 records could not be described\n", kExitBadInput},
      {"\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", "",
       "thornring-ask: --sdf: '" + path.string() + "' is compressed (gzip); decompress it first (gunzip)\n", kExitBadInput},
      {"", "", "thornring-ask: --sdf: the file holds no record\n", kExitBadInput},
      {"\n\n$$$$\n  \n", "", "thornring-ask: --sdf: the file holds no record\n", kExitBadInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The temporary stream closes at the end of this statement, before the file is read, and each
    // case overwrites the one before. Binary mode keeps the line ends exactly as the case spells
    // them.
    std::ofstream(path, std::ios::binary) << c.file;
    std::istringstream none;
    std::ostringstream out, err;
    EXPECT_EQ(runMain({"describe", "--sdf", path.string()}, none, out, err), c.status);
    // Cutting after the vertices keeps these cases free of the index values. A line such as
    // smiles: C1CC1; thorns: none; vertices: 3; n1: 0 and so on ends at the semicolon after the 3;
    // error lines are kept whole.
    std::string shortened;  // each described line up to its number of vertices
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      shortened += (line.starts_with("smiles") ? line.substr(0, line.find(';', line.find("vertices")) + 1) : line) + "\n";
    EXPECT_EQ(shortened, c.out);
    EXPECT_EQ(err.str(), c.err);
  }
  std::filesystem::remove(path);
}

// A compressed molfile is named too, not read as a broken one.
TEST(AskDescribe, ACompressedMolfileIsNamed) {
  const auto path = std::filesystem::temp_directory_path() / "thornring_ask_describe_test.mol.xz";
  // The length is given because the text ends in two zero bytes, which a plain C string would
  // lose. The first byte is a literal of its own, since the 7 after it would be read as a hex
  // digit.
  std::ofstream(path, std::ios::binary) << std::string("\xfd" "7zXZ\0\0", 7);
  expectAnswers({{("describe --molfile " + path.string()).c_str(), LineStatus::BadInput,
                  "error: --molfile: '" + path.string() + "' is compressed (xz); decompress it first (unxz)"}});
  std::filesystem::remove(path);
}

// In batch JSON an SD file is always an array of records, a bad record an
// error object in its place and the line's error beside the array; its
// records are handed on one by one as they are read.
TEST(AskDescribe, SdFileInBatchJsonIsAnArray) {
  const auto path = std::filesystem::temp_directory_path() / "thornring_ask_describe_batch.sdf";
  const std::string ring3 = molfile(Molecule({{}, {}, {}}));
  // The second record has a separator but no counts line, and the third ends with the file.
  std::ofstream(path) << ring3 << "$$$$\nnot a molfile\n$$$$\n" << ring3;
  // The line asks for text, yet the batch's own format wins and the records come out as objects.
  std::istringstream in("describe --sdf " + path.string() + " --format text\n");
  std::ostringstream out, err;
  EXPECT_EQ(runBatch(in, out, err, {BatchFormat::Json, false}), kExitBadInput);
  const std::string question = "describe --sdf " + path.string() + " --format text";
  const std::string line = out.str();
  EXPECT_TRUE(line.starts_with(R"({"question": ")" + question + R"(", "kind": "describe", "answer": [{"smiles": "C1CC1", )"))
      << line;
  EXPECT_NE(line.find(R"x(}, {"record": 2, "error": "record 2: the molfile ends before its counts line (line 4)"}, {"smiles": "C1CC1", )x"),
            std::string::npos) << line;
  // The raw string cannot hold an escape, so the closing line break is a literal of its own.
  EXPECT_TRUE(line.ends_with(R"(}], "error": "--sdf: 1 of 3 records could not be described"})" "\n")) << line;

  // With a single record left the answer must still be an array, and without a failure no error
  // follows it.
  std::ofstream(path) << ring3;
  std::istringstream one("describe --sdf " + path.string() + "\n");
  std::ostringstream oneOut;
  EXPECT_EQ(runBatch(one, oneOut, err, {BatchFormat::Json, false}), kExitAnswered);
  EXPECT_NE(oneOut.str().find(R"("answer": [{"smiles": "C1CC1", )"), std::string::npos) << oneOut.str();
  EXPECT_TRUE(oneOut.str().ends_with("}]}\n")) << oneOut.str();

  std::vector<std::string> handedOn;
  // With a callback the records go to it and the result's text stays empty. Each view is copied
  // into a string here, so the checks after the call do not depend on how long the viewed text
  // lives.
  const LineResult streamed =
      answerWords({"describe", "--sdf", path.string()}, [&](std::string_view record) { handedOn.emplace_back(record); });
  EXPECT_TRUE(streamed.streamed);
  EXPECT_EQ(streamed.text, "");
  ASSERT_EQ(handedOn.size(), 1u);
  EXPECT_TRUE(handedOn[0].starts_with("smiles: C1CC1; ")) << handedOn[0];
  std::filesystem::remove(path);
}

TEST(AskDescribe, BatchLines) {
  std::istringstream in("describe C1CC1 --format json\ndescribe C1CCN1\n");
  std::ostringstream out, err;
  // One bad line makes the whole batch's status that of bad input, but the other line is still
  // answered. A SMILES gives a single object as its answer, not an array, and a failed line has an
  // error in place of an answer.
  EXPECT_EQ(runBatch(in, out, err, {BatchFormat::Json, false}), kExitBadInput);
  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_TRUE(first.starts_with(R"({"question": "describe C1CC1 --format json", "kind": "describe", "answer": {"smiles": "C1CC1")"))
      << first;
  EXPECT_EQ(second, R"({"question": "describe C1CCN1", "kind": "describe", "error": "atom 4 (N) is not carbon: every atom must be a carbon"})");
}

// The values quoted in the help are the ones the methylcyclononane test expects, so both have to
// change together.
TEST(AskDescribe, TheHelpExplainsIt) {
  const std::string help = helpText();
  EXPECT_NE(help.find("thornring-ask describe SMILES|--molfile FILE [--format text|json]"), std::string::npos);
  EXPECT_NE(help.find("describe CC1CCCCCCCC1 prints randic: 4.90 and randic_true: 4.893847"), std::string::npos);
}

}  // namespace
}  // namespace thornring::cli
