/*
 * Checks the parser, the answering of single lines and the main function inside the test process,
 * without starting a program. A command line is split into words and parsed into a Question, whose
 * fields or whose InputError are compared. Whole answers go through answerLine, which hands back
 * bad input as a text and a status, and runMain gets string streams in place of the standard ones.
 * Many tests walk a table and trace each case, so that a failure names its input. The expected
 * values can be worked out by hand from small rings and the degrees of their atoms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ask_words.h"
#include "cli/ask.h"
#include "core/errors.h"
#include "expect_answers.h"

namespace thornring::cli {
namespace {

// Bad input leaves here as an InputError, which the tests of messages catch; in the other tests it
// would escape and fail them.
Question parse(std::string_view line) { return parseQuestion(words(line)); }

// The value is stored as one integer whose unit depends on the index: as it stands for zagreb (1),
// in 144ths for modified-zagreb (2) and in hundredths for randic (3). So 3+5/144 becomes 3*144 + 5
// = 437, and 50+143/144 becomes 7343. A single decimal counts as tenths: 2.3 is 230, while 2.05 is
// 205.
TEST(AskParse, EdgeIndexValuesAsTheWindowComposesThem) {
  struct Case { const char* line; int indeks, v, br; };
  const Case cases[] = {
      {"edge-index --index zagreb --vertices 5 --value 1600", 1, 5, 1600},
      {"edge-index --vertices 100 --value 3+5/144 --index modified-zagreb", 2, 100, 437},
      {"edge-index --index modified-zagreb --vertices 4 --value 1", 2, 4, 144},
      {"edge-index --index modified-zagreb --vertices 4 --value 50+143/144", 2, 4, 7343},
      {"edge-index --index randic --vertices 10 --value 2.37", 3, 10, 237},
      {"edge-index --index randic --vertices 10 --value 2.3", 3, 10, 230},
      {"edge-index --index randic --vertices 10 --value 2.05", 3, 10, 205},
      {"edge-index --index randic --vertices 10 --value 2", 3, 10, 200},
      {"edge-index --index randic --vertices 0 --value 71.99", 3, 0, 7199},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Question q = parse(c.line);
    EXPECT_EQ(q.kind, QuestionKind::EdgeIndex);
    EXPECT_EQ(q.indeks, c.indeks);
    EXPECT_EQ(q.v, c.v);
    EXPECT_EQ(q.br, c.br);
    // No case names --thorns, so each must fall back to the empty set.
    EXPECT_EQ(q.thorns, ThornSet::none());
  }
}

// Kind number k sets bit k - 1 of the mask: methyl is bit 0, 4 is bit 3 and tert-butyl is bit 7,
// which together give 0b1000'1001. Names and numbers may be mixed, their order does not matter,
// and a repeated kind sets its bit once.
TEST(AskParse, ThornLists) {
  EXPECT_EQ(parseThorns("all"), ThornSet::all());
  EXPECT_EQ(parseThorns("none"), ThornSet::none());
  EXPECT_EQ(parseThorns("methyl,4,tert-butyl"), ThornSet::fromMask(0b1000'1001));
  EXPECT_EQ(parseThorns("isobutyl,sec-butyl,butyl,propyl,ethyl"), ThornSet::fromMask(0b0111'0110));
  EXPECT_EQ(parseThorns("1,1"), ThornSet::fromMask(1));
}

TEST(AskParse, EdgeTypesAndVertexDegree) {
  const Question e = parse("edge-types --m22 3 --m13 250 --thorns ethyl");
  EXPECT_EQ(e.kind, QuestionKind::EdgeTypes);
  EXPECT_EQ(e.m22, 3);
  EXPECT_EQ(e.m13, 250);
  // The counts left out must be 0. One sum covers all eight of them.
  EXPECT_EQ(e.m11 + e.m12 + e.m14 + e.m23 + e.m24 + e.m33 + e.m34 + e.m44, 0);
  EXPECT_EQ(e.thorns, ThornSet::fromMask(0b10));

  // The x fields record which conditions were given: xtype for --counts, xn for --vertices, xzg
  // for --zagreb-m1 and xmod for --modified-zagreb-m1. They keep a condition that was left out
  // apart from one whose value is 0.
  const Question v = parse("vertex-degree --counts 1,3,1,0 --modified-zagreb-m1 100+143/144");
  EXPECT_EQ(v.kind, QuestionKind::VertexDegree);
  EXPECT_EQ((std::array{v.xtype, v.xn, v.xzg, v.xmod}), (std::array<std::int16_t, 4>{1, 0, 0, 1}));
  EXPECT_EQ((std::array{v.n1, v.n2, v.n3, v.n4}), (std::array<std::int16_t, 4>{1, 3, 1, 0}));
  // In 144ths again: 100*144 + 143 = 14543.
  EXPECT_EQ(v.imod, 14543);

  const Question w = parse("vertex-degree --vertices 100 --zagreb-m1 1600");
  EXPECT_EQ((std::array{w.xtype, w.xn, w.xzg, w.xmod}), (std::array<std::int16_t, 4>{0, 1, 1, 0}));
  EXPECT_EQ(w.n, 100);
  EXPECT_EQ(w.izg, 1600);
}

TEST(AskParse, BadInputNamesTheField) {
  struct Case { const char* line; const char* message; };
  // The bounds are tested one step outside: 101 vertices, 1601 for zagreb, 51 for the whole part
  // of a modified-zagreb value and 144 for its numerator. A number of twenty digits, too large for
  // 64 bits, must be reported as out of range and not wrap to a small value, while -1 does not
  // count as a whole number at all. In .5 the part before the point is empty, and that empty part
  // is what the message quotes.
  const Case cases[] = {
      {"", "a question is missing"},
      {"wiener --vertices 3", "unknown question 'wiener'"},
      {"edge-index --index zagreb --vertices 101 --value 12", "--vertices: 101 is out of range 0 … 100"},
      {"edge-index --index zagreb --vertices -1 --value 12", "--vertices: '-1' is not a whole number"},
      {"edge-index --index zagreb --vertices 99999999999999999999 --value 1", "--vertices: 99999999999999999999 is out of range"},
      {"edge-index --index zagreb --vertices 5 --value 1601", "--value: 1601 is out of range 0 … 1600"},
      {"edge-index --index zagreb --vertices 5", "--value is required"},
      {"edge-index --vertices 5 --value 3", "--index is required"},
      {"edge-index --index zagreb --vertices 5 --value", "--value: a value is missing"},
      {"edge-index --index zagreb --vertices 5 --vertices 6 --value 3", "--vertices: given more than once"},
      {"edge-index --index zagreb --vertices 5 --value 3 --colour red", "unknown option '--colour' for edge-index"},
      {"edge-index --index modified-zagreb --vertices 5 --value 51", "--value: 51 is out of range 0 … 50"},
      {"edge-index --index modified-zagreb --vertices 5 --value 3+144/144", "--value: 144 is out of range 0 … 143"},
      {"edge-index --index modified-zagreb --vertices 5 --value 3+5/100", "--value: '3+5/100' is not of the form W+F/144"},
      {"edge-index --index modified-zagreb --vertices 5 --value 3+/144", "--value: '3+/144' is not of the form"},
      {"edge-index --index randic --vertices 5 --value 2.375", "--value: '2.375' needs one or two decimals"},
      {"edge-index --index randic --vertices 5 --value 2.", "--value: '2.' needs one or two decimals"},
      {"edge-index --index randic --vertices 5 --value 72", "--value: 72 is out of range 0 … 71"},
      {"edge-index --index randic --vertices 5 --value .5", "--value: '' is not a whole number"},
      {"edge-index --index zagreb --vertices 5 --value 12 --thorns methyl,,ethyl", "--thorns: 'methyl,,ethyl' has an empty item"},
      {"edge-index --index zagreb --vertices 5 --value 12 --thorns 9", "--thorns: unknown thorn kind '9'"},
      {"edge-types --m11 251", "--m11: 251 is out of range 0 … 250"},
      {"edge-types --m55 1", "unknown option '--m55' for edge-types"},
      {"vertex-degree --counts 1,2,3", "--counts: '1,2,3' is not four numbers"},
      {"vertex-degree --counts 1,2,3,4,5", "--counts: '1,2,3,4,5' is not four numbers"},
      {"vertex-degree --counts 1,2,3,251", "--counts: 251 is out of range 0 … 250"},
      {"vertex-degree --modified-zagreb-m1 101", "--modified-zagreb-m1: 101 is out of range 0 … 100"},
      {"vertex-degree --zagreb-m1 1601", "--zagreb-m1: 1601 is out of range 0 … 1600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      parse(c.line);
      // Reached only if parse did not throw. The failure is recorded without ending the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      // The text may stand anywhere in the message, so these cases stay valid when a hint is added
      // before or after it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AskParse, NamesInAnyCaseBlanksAfterCommasAndRepeats) {
  struct Case { const char* line; int indeks; unsigned thornMask; };
  // The mask column uses the same bits as the ThornLists test. In the unquoted lists a word that
  // ends in a comma is continued by the next word, so "methyl, ethyl, 4" arrives as three words
  // and gives bits 0, 1 and 3. A kind named twice, even once by name and once by number, is
  // accepted and counts once.
  const Case cases[] = {
      {"edge-index --index Zagreb --vertices 5 --value 23 --thorns Methyl", 1, 0b1},
      {"edge-index --index RANDIC --vertices 5 --value 2 --thorns METHYL,Tert-Butyl", 3, 0b1000'0001},
      {"edge-index --index Modified-Zagreb --vertices 5 --value 2 --thorns ALL", 2, 0xFF},
      {"edge-index --index zagreb --vertices 5 --value 23 --thorns None", 1, 0},
      // "methyl, ethyl" unquoted: two words, one list.
      {"edge-index --index zagreb --vertices 5 --value 23 --thorns methyl, ethyl", 1, 0b11},
      {"edge-index --index zagreb --vertices 5 --value 23 --thorns methyl, ethyl, 4", 1, 0b1011},
      {"edge-index --index zagreb --vertices 5 --value 23 --thorns methyl,methyl", 1, 0b1},
      {"edge-index --index zagreb --vertices 5 --value 23 --thorns methyl, Methyl,1", 1, 0b1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Question q = parse(c.line);
    EXPECT_EQ(q.indeks, c.indeks);
    EXPECT_EQ(q.thorns, ThornSet::fromMask(c.thornMask));
  }
  // One shell argument holding blanks.
  EXPECT_EQ(parseThorns("methyl, ethyl"), ThornSet::fromMask(0b11));
  // Blanks at both ends and around the comma are dropped. Ethyl is bit 1 and sec-butyl is bit 6.
  EXPECT_EQ(parseThorns(" Ethyl ,  sec-BUTYL "), ThornSet::fromMask(0b0100'0010));
  // The words are given as a list here so that the blanks stay inside one argument; the last check
  // below passes the same list as separate words.
  const Question counts = parseQuestion({"vertex-degree", "--counts", "1, 3, 1, 0"});
  EXPECT_EQ((std::array{counts.n1, counts.n2, counts.n3, counts.n4}), (std::array<std::int16_t, 4>{1, 3, 1, 0}));
  EXPECT_EQ(parse("vertex-degree --counts 1, 3, 1, 0").n2, 3);
}

TEST(AskParse, MessagesShowTheExpectedForm) {
  struct Case { const char* line; const char* message; };
  // The hint converts the decimal part to 144ths: 0.5*144 = 72 is exact and gets "is", while
  // 0.3*144 = 43.2 is rounded to 43 and gets "about". Rounding can carry: 0.999*144 = 143.856
  // becomes 144, so the hint says 1+0/144 and not 0+144/144. Where there is no number to convert,
  // as in x.5, a fixed example is shown. For randic the first comma turns into a point and further
  // ones vanish, so 2,3,7 is suggested as 2.37.
  const Case cases[] = {
      {"edge-index --index modified-zagreb --vertices 5 --value 2.5",
       "--value: '2.5' is not of the form W+F/144 (2.5 is 2+72/144)"},
      {"edge-index --index modified-zagreb --vertices 5 --value 2.3",
       "--value: '2.3' is not of the form W+F/144 (2.3 is about 2+43/144)"},
      {"edge-index --index modified-zagreb --vertices 5 --value 2,75",
       "--value: '2,75' is not of the form W+F/144 (2,75 is 2+108/144)"},
      {"edge-index --index modified-zagreb --vertices 5 --value 0.999",
       "--value: '0.999' is not of the form W+F/144 (0.999 is about 1+0/144)"},
      {"edge-index --index modified-zagreb --vertices 5 --value x.5",
       "--value: 'x.5' is not of the form W+F/144 (e.g. 2+72/144 for 2.5)"},
      {"vertex-degree --modified-zagreb-m1 3.25",
       "--modified-zagreb-m1: '3.25' is not of the form W+F/144 (3.25 is 3+36/144)"},
      {"edge-index --index randic --vertices 5 --value 2,37",
       "--value: '2,37' has a decimal comma; write a decimal point: 2.37"},
      {"edge-index --index randic --vertices 5 --value 2,3,7",
       "--value: '2,3,7' has a decimal comma; write a decimal point: 2.37"},
      // A value left out: the next option word is not taken for a value.
      {"edge-index --index zagreb --vertices --value 23", "--vertices: a value is missing before '--value'"},
      {"edge-index --index --vertices 5 --value 23", "--index: a value is missing before '--vertices'"},
      {"edge-types --m22 --thorns methyl", "--m22: a value is missing before '--thorns'"},
      {"edge-index --index --help --vertices 5 --value 23", "--index: a value is missing before '--help'"},
      // -h is a value like any other: a bad one.
      {"edge-index --index -h --vertices 5 --value 23", "--index: unknown index '-h'"},
      {"edge-index --index zagreb --vertices -h --value 23", "--vertices: '-h' is not a whole number"},
      {"edge-index --help", "unknown option '--help' for edge-index (--help as the first word prints the help)"},
      {"edge-index --index zagreb --vertices 5 --value 12 --thorns methyl, ,ethyl",
       "--thorns: 'methyl,,ethyl' has an empty item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      parse(c.line);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      // Position 0 means that the message has to start with the expected text, which is stricter
      // than the test of field names above; only what follows is left open.
      EXPECT_EQ(std::string(e.what()).find(c.message), 0u) << e.what();
    }
  }
}

TEST(AskMain, HelpOnlyAsTheFirstWord) {
  // A null err leaves the wording of the message unchecked, so that only the status and the
  // absence of the help count.
  struct Case { std::vector<std::string> args; int status; bool help; const char* err; };
  const Case cases[] = {
      {{"--help"}, 0, true, ""},
      {{"-h"}, 0, true, ""},
      {{"--help", "edge-index"}, 0, true, ""},
      {{"edge-index", "--index", "-h", "--vertices", "5", "--value", "3"}, 2, false,
       "thornring-ask: --index: unknown index '-h' (use zagreb, modified-zagreb or randic)\n"},
      {{"edge-index", "--index", "zagreb", "--vertices", "5", "--value", "--help"}, 2, false,
       "thornring-ask: --value: a value is missing before '--help'\n"},
      {{"vertex-degree", "--thorns", "-h"}, 2, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(runMain(c.args, in, out, err), c.status);
    // The help must appear on standard output exactly when it is expected, so a refused -h may not
    // print it as well.
    EXPECT_EQ(out.str().find("Usage:") != std::string::npos, c.help);
    if (c.err) {
      EXPECT_EQ(err.str(), c.err);
    }
  }
}

TEST(AskLine, AnswersAndErrors) {
  // Methylcyclopropane has one atom of degree 3 in its ring, and its bonds give 3*2 + 3*2 + 2*2 +
  // 3*1 = 19.
  EXPECT_EQ(answerLine("edge-index --index zagreb --vertices 4 --value 19 --thorns methyl").text,
            "Yes, there is.");
  // Leading and trailing blanks and a tab between words are accepted. The value 1.9 is the sum of
  // bond terms rounded to hundredths, 0.41 + 0.41 + 0.50 + 0.58 = 1.90; the unrounded sum would be
  // about 1.894.
  EXPECT_EQ(answerLine("  edge-index\t--index randic --vertices 4 --value 1.9 --thorns 1 ").text,
            "Yes, there is.");
  // Without thorns only the four-membered ring remains, and its value is 4*4 = 16.
  EXPECT_EQ(answerLine("edge-index --index zagreb --vertices 4 --value 19").text, "No, there is not");
  const LineResult bad = answerLine("edge-index --index zagreb --vertices four --value 19");
  EXPECT_EQ(bad.status, LineStatus::BadInput);
  EXPECT_EQ(bad.text, "error: --vertices: 'four' is not a whole number");
}

TEST(AskSpectrum, ValuesInTheWindowsNotationWithRanges) {
  // Neighbouring whole numbers are joined to a range. With five vertices, 24 is ethylcyclopropane
  // (6 + 6 + 4 + 6 + 2), so allowing only methyl breaks 23-24 down to 23. The modified index adds
  // the reciprocals of the products: methylcyclopropane gives 1/6 + 1/6 + 1/4 + 1/3 = 132/144. Two
  // vertices cannot form a ring, which is an answer of "none" and not an error.
  const LineCase cases[] = {
      {"spectrum --index zagreb --vertices 5 --thorns all", "v=5: 20, 23-24, 27-28"},
      {"spectrum --index zagreb --vertices 5 --thorns methyl", "v=5: 20, 23, 27-28"},
      {"spectrum --index modified-zagreb --vertices 4 --thorns methyl", "v=4: 0+132/144, 1+0/144"},
      {"spectrum --index randic --vertices 4 --thorns 1", "v=4: 1.90, 2.00"},
      {"spectrum --index randic --vertices 3", "v=3: 1.50"},
      {"spectrum --index zagreb --vertices 2 --thorns all", "v=2: none"},
  };
  expectAnswers(cases);
}

TEST(AskSpectrum, EveryRingSizeWhenVerticesAreLeftOut) {
  // With no thorns each size has just its bare ring, whose value is 4 for each of its v bonds: 57
  // gives 228 and 100 gives 400.
  const std::string text = answerLine("spectrum --index zagreb").text;
  EXPECT_EQ(text.substr(0, text.find('\n')), "v=3: 12");
  EXPECT_NE(text.find("\nv=57: 228\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "v=100: 400");
  // The sizes 3 to 100 make 98 lines, parted by 97 newlines with none at the end.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 97);
}

TEST(AskSpectrum, VertexIndices) {
  // These indices add over the atoms instead of the bonds. zagreb-m1 sums the squares of the
  // degrees: methylcyclobutane has 9 + 3*4 + 1 = 22 and 1,1-dimethylcyclopropane has 16 + 2*4 +
  // 2*1 = 26. The modified form sums their reciprocals, so the three-membered ring has 3/4 =
  // 108/144.
  const LineCase cases[] = {
      // Cyclopentane, methylcyclobutane, 1,2- and 1,1-dimethylcyclopropane.
      {"spectrum --index zagreb-m1 --vertices 5 --thorns methyl", "v=5: 20, 22, 24, 26"},
      {"spectrum --index Modified-Zagreb-M1 --vertices 3", "v=3: 0+108/144"},
      {"spectrum --index zagreb-m1 --vertices 2 --thorns all", "v=2: none"},
  };
  expectAnswers(cases);
}

TEST(AskSpectrum, CountsAndCsv) {
  // With --counts each value has its own row, so 23 and 24 are not joined to a range. The two
  // dimethylcyclobutanes both give 2*9 + 2*4 + 2*1 = 28, hence a count of 2. When a size has no
  // molecules, the text form answers with a remark behind # and the CSV form with its header
  // alone, so a program reading the CSV meets no line of another shape.
  const LineCase cases[] = {
      // Cyclohexane; methylcyclopentane; 1,2- and 1,3-dimethylcyclobutane;
      // 1,1-dimethylcyclobutane and 1,2,3-trimethylcyclopropane; 1,1,2-trimethylcyclopropane.
      {"spectrum --index zagreb-m1 --vertices 6 --thorns methyl --counts", "24\t1\n26\t1\n28\t2\n30\t2\n32\t1"},
      {"spectrum --index zagreb --vertices 5 --thorns all --counts", "20\t1\n23\t1\n24\t1\n27\t1\n28\t1"},
      {"spectrum --index modified-zagreb --vertices 4 --thorns methyl --counts", "0+132/144\t1\n1+0/144\t1"},
      {"spectrum --index randic --vertices 4 --thorns 1 --counts --format csv",
       "vertices,value,count\n4,1.90,1\n4,2.00,1"},
      {"spectrum --index zagreb --vertices 5 --thorns methyl --format csv",
       "vertices,value\n5,20\n5,23\n5,27\n5,28"},
      // Values in 144ths get their decimal beside them (132/144 = 0.916666…).
      {"spectrum --index modified-zagreb --vertices 4 --thorns methyl --counts --format csv",
       "vertices,value,value_decimal,count\n4,0+132/144,0.916667,1\n4,1+0/144,1.000000,1"},
      {"spectrum --index modified-zagreb-m1 --vertices 5 --thorns methyl --format csv",
       "vertices,value,value_decimal\n5,1+36/144,1.250000\n5,1+124/144,1.861111\n5,2+68/144,2.472222\n"
       "5,2+81/144,2.562500"},
      {"spectrum --index zagreb --vertices 5 --thorns methyl --format TEXT", "v=5: 20, 23, 27-28"},
      {"spectrum --index zagreb --vertices 2 --counts", "# no molecule has 2 vertices"},
      {"spectrum --index zagreb --vertices 2 --format csv", "vertices,value"},
  };
  expectAnswers(cases);
}

// Every number of vertices in CSV: the rows of each size add up to all its molecules.
TEST(AskSpectrum, CsvCountsOfEverySize) {
  // Counts without --vertices are accepted here because the format is CSV, where each row begins
  // with its number of vertices.
  const std::string text = answerLine("spectrum --index randic --thorns methyl --counts --format csv").text;
  EXPECT_EQ(text.substr(0, text.find('\n')), "vertices,value,count");
  // The newlines on both sides make this match a whole row: the bare ring of three, 3*0.50.
  EXPECT_NE(text.find("\n3,1.50,1\n"), std::string::npos);
  // This also shows that the text does not end in a newline, since nothing would follow the last
  // one then.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1, 4), "100,");
}

TEST(AskSpectrum, BadInput) {
  // The texts are complete, so a new index name has to be added to the long list here. spectrum
  // knows more indices than edge-index, which still refuses zagreb-m1. The Wiener index is refused
  // without --vertices, although zagreb is answered for each size.
  const LineCase cases[] = {
      {"spectrum --index zagreb --counts", "error: --counts: needs --vertices V (or --format csv for every number of vertices)"},
      {"spectrum --index zagreb --vertices 5 --counts --counts", "error: --counts: given more than once"},
      {"spectrum --index zagreb --vertices 5 --format json", "error: --format: unknown format 'json' (use text or csv)"},
      {"spectrum --index wienner", "error: --index: unknown index 'wienner' (use zagreb, modified-zagreb, randic, randic-exact, general-randic, first-zagreb, forgotten, harmonic, sum-connectivity, geometric-arithmetic, abc, augmented-zagreb, sombor, inverse-sum-indeg, symmetric-division-deg, wiener, hyper-wiener, szeged, pi, mostar, degree-distance, gutman, harary, balaban-j, eccentric-connectivity, zagreb-m1, modified-zagreb-m1, or --weights)"},
      {"spectrum --index wiener", "error: --vertices is required for the Wiener index (one number of vertices at a time)"},
      {"spectrum --index wiener --alpha 2 --vertices 5", "error: --alpha: goes with --index general-randic, not with wiener"},
      {"edge-index --index zagreb-m1 --vertices 5 --value 20", "error: --index: unknown index 'zagreb-m1' (use zagreb, modified-zagreb or randic)"},
  };
  expectAnswers(cases, LineStatus::BadInput);
  EXPECT_EQ(answerLine("spectrum --vertices 5").text, "error: --index is required");
  EXPECT_EQ(answerLine("spectrum --index zagreb --vertices 101").text,
            "error: --vertices: 101 is out of range 0 … 100");
  EXPECT_EQ(answerLine("spectrum --index zagreb --value 3").text,
            "error: unknown option '--value' for spectrum");
}

// Batches and single questions through the whole program: what reaches
// each stream, and the exit status.
TEST(AskMain, OutputAndExitStatusPerInput) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // Fed to standard input; the cases without --batch leave it empty.
    const char* input;
    int status;
    const char* out;          // exact, unless outContains
    bool outContains;
    const char* errContains;  // "" for an empty standard error
  };
  // In a batch the error of a bad line goes to standard output in place of its answer, so the
  // answers stay in step with the questions and standard error stays empty; for a single question
  // it goes to standard error. The remark about thorns appears when nothing was found and --thorns
  // was left out, and it does not change the status. It can matter: a zagreb-m1 of 22 with five
  // vertices belongs to methylcyclobutane, which the default rules out.
  const Case cases[] = {
      {"batch: comments and blanks skipped, one line per question, bad line reported",
       {"--batch"},
       "# v = 5, methyl\n"
       "edge-index --index zagreb --vertices 5 --value 23 --thorns methyl\n"
       "\n"
       "   \n"
       "edge-index --index zagreb --vertices 5 --value 24 --thorns methyl\n"
       "edge-index --index zagreb --vertices 5 --value 2x4\n"
       "edge-index --index modified-zagreb --vertices 3 --value 0+108/144\n",
       2,
       "Yes, there is.\n"
       "No, there is not\n"
       "error: --value: '2x4' is not a whole number\n"
       "Yes, there is.\n",
       false, ""},
      {"clean batch", {"--batch"}, "edge-index --index zagreb --vertices 3 --value 12\n", 0,
       "Yes, there is.\n", false, ""},
      {"help", {"--help"}, "", 0, "--batch", true, ""},
      {"a no is an answer; with the thorns left at none, one line says so", words("edge-index --index zagreb --vertices 3 --value 13"), "", 0,
       "No, there is not\n", false, "thornring-ask: no thorn kinds allowed (default); --thorns all allows every kind\n"},
      {"thorns named: no remark", words("edge-index --index zagreb --vertices 5 --value 24 --thorns none"), "", 0,
       "No, there is not\n", false, ""},
      {"a yes: no remark", words("edge-index --index zagreb --vertices 3 --value 12"), "", 0,
       "Yes, there is.\n", false, ""},
      {"a count of 0", words("count edge-types --m22 2"), "", 0, "0\n", false,
       "thornring-ask: no thorn kinds allowed (default); --thorns all allows every kind\n"},
      {"why's no", words("why vertex-degree --vertices 5 --zagreb-m1 22"), "", 0, "No, there is not\n", true,
       "no thorn kinds allowed (default)"},
      {"example none", words("example range --index sombor --vertices 6 --min 30"), "", 0, "none\n", false,
       "no thorn kinds allowed (default)"},
      {"a missing option", words("edge-index --index zagreb --vertices 3"), "", 2, "", false,
       "thornring-ask: --value is required\n"},
      {"no question", {}, "", 2, "", false, "a question is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.input);
    std::ostringstream out, err;
    EXPECT_EQ(runMain(c.args, in, out, err), c.status);
    if (c.outContains)
      EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    else
      EXPECT_EQ(out.str(), c.out);
    // An empty string is found in every text, so a search for "" would pass whatever was printed.
    // Silence therefore needs its own comparison.
    if (*c.errContains == '\0')
      EXPECT_EQ(err.str(), "");
    else
      EXPECT_NE(err.str().find(c.errContains), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace thornring::cli
