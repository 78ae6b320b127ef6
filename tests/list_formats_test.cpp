// Lists in the formats other tools read, read back by those tools' own
// readers: the SD file by RDKit, graph6 by nauty's library. Both give the
// same molecules, in the same order, as the SMILES list.

#include <gtest/gtest.h>

#include <GraphMol/FileParsers/MolSupplier.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ask_words.h"
#include "chem/rdkit_adapter.h"
#include "cli/ask.h"
#include "molecule/from_graph.h"

// C11's _Thread_local is not a C++ keyword, so it is mapped to thread_local while nauty's C
// headers are parsed. The macro is undefined right after them so that later code does not see it.
#define _Thread_local thread_local
#include <nauty.h>
#include <gtools.h>
#undef _Thread_local

namespace thornring::cli {
namespace {

// std::getline drops each newline, and a newline at the end of the text adds no empty last line:
// "a\nb\n" gives two lines. Empty text gives an empty vector, so the sizes compared below are
// counts of records.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) result.push_back(line);
  return result;
}

// The values of these tables hold no comma: a plain split.
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> result;
  std::istringstream stream(line);
  // An empty field between two commas is kept, but one after the last comma is lost: "a,b," gives
  // two fields. A row whose last column were empty would therefore come out one field short of the
  // header.
  for (std::string field; std::getline(stream, field, ',');) result.push_back(field);
  return result;
}

// Runs the list command as a user would type it and returns its text. With no format given, the
// --format option is left out altogether, which yields the plain SMILES list the other formats are
// compared with. --all keeps the default limit from cutting the list. A wrong status is recorded
// as a failure, but the text is still returned.
std::string listed(const std::string& question, const std::string& format = {}) {
  const LineResult result = answerWords(words("list " + question + " --all" + (format.empty() ? "" : " --format " + format)));
  EXPECT_EQ(result.status, LineStatus::Answered) << question << ": " << result.text;
  return result.text;
}

// nauty's reader, then our reading of a plain graph.
std::string smilesOfGraph6(const std::string& line) {
  // A mutable copy supplies the char pointer that nauty's functions are given. The number of
  // vertices is encoded at the start of a graph6 string, so it can be read before the graph
  // itself.
  std::string text = line;
  const int n = graphsize(text.data());
  // nauty's dense graph is n rows of m setwords, where m words hold one bit for each vertex. The
  // buffer must have m times n words before stringtograph fills it.
  const int m = SETWORDSNEEDED(n);
  std::vector<setword> g(static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
  stringtograph(text.data(), g.data(), m);
  PlainGraph graph;
  graph.atoms.resize(static_cast<std::size_t>(n));
  // The adjacency matrix is symmetric, so looking only above the diagonal adds each bond once.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (ISELEMENT(GRAPHROW(g.data(), a, m), b)) graph.bonds.push_back({a, b});
  // The canonical form removes the vertex numbering of the graph6 line, so the result can be
  // compared as text with the SMILES list.
  return canonicalSmiles(moleculeFromGraph(graph));
}

// One question for each of the commands vertex-degree, edge-index, edge-types and range. The first
// is also used alone by the .smi and CSV test, which expects 7 vertices in each row, so changing
// its --vertices means changing that test.
const char* const kQuestions[] = {
    "vertex-degree --vertices 7 --thorns methyl,ethyl",
    "edge-index --index randic --vertices 9 --value 4.40 --thorns all",
    "edge-types --m13 2 --m23 4 --m22 2 --thorns 1",
    "range --index sombor --vertices 8 --min 24 --max 29 --thorns methyl,isopropyl",
};

// Each record is checked while it is read, and the SMILES collected on the way are compared with
// the plain list at the end, which settles number and order together.
TEST(ListFormats, SdfReadByRdkitHoldsTheListWithItsValues) {
  for (const std::string question : kQuestions) {
    SCOPED_TRACE(question);
    const std::vector<std::string> smiles = lines(listed(question));
    ASSERT_FALSE(smiles.empty());
    RDKit::SDMolSupplier reader;
    reader.setData(listed(question, "sdf"));
    std::vector<std::string> read;
    while (!reader.atEnd()) {
      // next() hands over ownership of the molecule and gives null for a record RDKit cannot
      // parse, hence the check before any use.
      const std::unique_ptr<RDKit::ROMol> mol(reader.next());
      ASSERT_TRUE(mol);
      // Taken before the push_back, so the first record is number 1, as its title line must say.
      const std::size_t number = read.size() + 1;
      read.push_back(RDKit::MolToSmiles(*mol));
      EXPECT_EQ(mol->getProp<std::string>("_Name"), std::to_string(number));
      EXPECT_EQ(mol->getProp<std::string>("smiles"), read.back());
      EXPECT_EQ(mol->getProp<std::string>("vertices"), std::to_string(mol->getNumAtoms()));
      EXPECT_EQ(mol->getConformer().is3D(), false);
      // Only the presence of these fields is asked here. The values of the Sombor and forgotten
      // fields are recomputed in the last test.
      for (const char* key : {"n1", "m1", "modified_m1", "m44", "zagreb", "modified_zagreb", "randic", "randic_true"})
        EXPECT_TRUE(mol->hasProp(key)) << key;
      // RDKit keeps the third header line of a molfile under this name. In the first record it
      // must hold the question exactly as it was typed.
      if (number == 1) { EXPECT_EQ(mol->getProp<std::string>("_MolFileComments"), question); }
    }
    EXPECT_EQ(read, smiles);
  }
}

TEST(ListFormats, Graph6ReadByNautyIsTheSameMolecules) {
  for (const std::string question : kQuestions) {
    SCOPED_TRACE(question);
    const std::vector<std::string> smiles = lines(listed(question));
    std::vector<std::string> read;
    for (const std::string& line : lines(listed(question, "graph6"))) read.push_back(smilesOfGraph6(line));
    EXPECT_EQ(read, smiles);
  }
}

TEST(ListFormats, SmiAndCsvNumberAndTabulateTheList) {
  const std::string question = kQuestions[0];
  const std::vector<std::string> smiles = lines(listed(question));
  const std::vector<std::string> smi = lines(listed(question, "smi"));
  const std::vector<std::string> csv = lines(listed(question, "csv"));
  ASSERT_EQ(smi.size(), smiles.size());
  // One line more than there are molecules: the header.
  ASSERT_EQ(csv.size(), smiles.size() + 1);
  // The names and their order are both fixed here, and the column numbers 7 and 20 used below
  // depend on them.
  EXPECT_EQ(csv[0],
            "smiles,vertices,n1,n2,n3,n4,m1,modified_m1,modified_m1_decimal,m11,m12,m13,m14,m22,m23,m24,m33,m34,m44,"
            "zagreb,modified_zagreb,modified_zagreb_decimal,randic,randic_true,first-zagreb,forgotten,harmonic,"
            "sum-connectivity,geometric-arithmetic,abc,augmented-zagreb,sombor,inverse-sum-indeg,symmetric-division-deg,"
            "wiener,hyper-wiener,szeged,pi,mostar,"
            "degree-distance,gutman,harary,balaban-j,eccentric-connectivity");
  for (std::size_t i = 0; i < smiles.size(); ++i) {
    EXPECT_EQ(smi[i], smiles[i] + " " + std::to_string(i + 1));
    // The comma after the 7 makes it the whole vertices field, so 70 would not pass.
    EXPECT_TRUE(csv[i + 1].starts_with(smiles[i] + ",7,")) << csv[i + 1];
  }
  // Each value in 144ths has its decimal beside it: W + F/144, six decimals, rounded.
  for (std::size_t row = 1; row < csv.size(); ++row) {
    const std::vector<std::string> values = csvFields(csv[row]);
    // Counting from 0, column 7 is modified_m1 and column 20 is modified_zagreb; the decimal of
    // each stands in the next column.
    for (const std::size_t column : {7u, 20u}) {
      const std::string& notation = values[column];
      const std::size_t plus = notation.find('+'), slash = notation.find('/');
      // The whole part lies before the plus sign, the numerator between plus and slash: 3+16/144
      // is 3.111111.
      const double exact = std::stoi(notation.substr(0, plus)) + std::stoi(notation.substr(plus + 1, slash - plus - 1)) / 144.0;
      char expected[32];
      std::snprintf(expected, sizeof expected, "%.6f", exact);
      EXPECT_EQ(values[column + 1], expected) << csv[row];
    }
  }
}

// An empty or shortened list is still an answer. What is said about it goes to the note, so that a
// file written from the text holds nothing but records.
TEST(ListFormats, RemarksStayOutOfTheFileAndBadFormatsAreRefused) {
  const LineResult none = answerWords(words("list edge-index --index zagreb --vertices 5 --value 24 --thorns methyl --format sdf"));
  EXPECT_EQ(none.status, LineStatus::Answered);
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.note, "no molecule answers the question");
  const LineResult limited = answerWords(words("list vertex-degree --vertices 6 --thorns methyl --limit 2 --format graph6"));
  EXPECT_EQ(lines(limited.text).size(), 2u);
  EXPECT_EQ(limited.note, "first 2 of 7; --limit N or --all");
  // Format names are matched by case and in full: neither the capitals SDF nor the short form g6
  // is taken.
  for (const char* bad : {"xyz", "g6", "SDF"}) {
    const LineResult result = answerWords(words(std::string("list vertex-degree --vertices 6 --format ") + bad));
    EXPECT_EQ(result.status, LineStatus::BadInput);
    EXPECT_NE(result.text.find("unknown list format"), std::string::npos) << result.text;
  }
  // A second --format is refused instead of overriding the first, even though both names are
  // valid.
  EXPECT_EQ(answerWords(words("list vertex-degree --vertices 6 --format sdf --format smi")).text,
            "error: --format: given more than once");
}

// The Sombor index and the forgotten index of each molecule, summed here over
// the bonds of the molecule RDKit reads back from the SD file, are the SD
// file's fields and the CSV table's columns.
TEST(ListFormats, SdfAndCsvHoldTheIndexTablesIndices) {
  for (const std::string question : kQuestions) {
    SCOPED_TRACE(question);
    RDKit::SDMolSupplier reader;
    reader.setData(listed(question, "sdf"));
    const std::vector<std::string> csv = lines(listed(question, "csv"));
    const std::vector<std::string> header = csvFields(csv.at(0));
    // A missing key gives header.size(), one past the last column, which is why both names are
    // checked below before a row is indexed with them.
    const auto column = [&](const std::string& key) {
      return static_cast<std::size_t>(std::find(header.begin(), header.end(), key) - header.begin());
    };
    ASSERT_LT(column("sombor"), header.size());
    ASSERT_LT(column("forgotten"), header.size());
    // Row 0 is the header. From there the row moves in step with the SD records, so record k is
    // compared with row k of the table.
    std::size_t row = 1;
    for (; !reader.atEnd(); ++row) {
      const std::unique_ptr<RDKit::ROMol> mol(reader.next());
      ASSERT_TRUE(mol);
      double sombor = 0;
      long long forgotten = 0;
      for (const RDKit::Bond* bond : mol->bonds()) {
        // The hydrogens are implicit in the molecule read back, so the degree counts carbon
        // neighbours only.
        const long long i = bond->getBeginAtom()->getDegree(), j = bond->getEndAtom()->getDegree();
        // A bond between carbons of degrees 2 and 3 adds the square root of 13, 3.605551, to the
        // Sombor index and 13 to the forgotten index. A carbon of degree d lies on d bonds, so the
        // forgotten sum is also the sum of the cubes of the degrees.
        sombor += std::sqrt(static_cast<double>(i * i + j * j));
        forgotten += i * i + j * j;
      }
      char text[32];
      std::snprintf(text, sizeof text, "%.6f", sombor);
      EXPECT_EQ(mol->getProp<std::string>("sombor"), text);
      EXPECT_EQ(mol->getProp<std::string>("forgotten"), std::to_string(forgotten));
      const std::vector<std::string> values = csvFields(csv.at(row));
      ASSERT_EQ(values.size(), header.size());
      EXPECT_EQ(values[column("sombor")], text);
      EXPECT_EQ(values[column("forgotten")], std::to_string(forgotten));
    }
    // The row has moved once past the last record, so equality means the table has no rows beyond
    // the SD file's. A table with fewer rows would already have thrown at csv.at.
    EXPECT_EQ(row, csv.size());
  }
}

}  // namespace
}  // namespace thornring::cli
