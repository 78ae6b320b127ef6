/*
 * Asks vertex-degree questions as text lines and compares the answers literally. Two tests hand
 * tables of lines and expected texts to expectAnswers, one for verdicts and one for lines refused
 * as bad input. The other two go through runMain with string streams, which also pins down the
 * exit status and what is written to standard output and to standard error. CommandLine reuses its
 * streams, so they must be emptied before the next answer is compared.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ask_words.h"
#include "cli/ask.h"
#include "expect_answers.h"

namespace thornring::cli {
namespace {

constexpr const char* kYes = "Yes, there is.";
constexpr const char* kNo = "No, there is not";

TEST(AskVertexDegree, Answers) {
  // All the options of a line describe one molecule and must agree. Counts 1,2,1,0 are one vertex
  // of degree 1, two of degree 2 and one of degree 3: 4 vertices, M1 = 1 + 2·4 + 9 = 18, modified
  // M1 = 1 + 2/4 + 1/9 = 232/144, written 1+88/144. Asking for 5 vertices or for 87/144 instead
  // turns the yes into a no.
  const LineCase cases[] = {
      {"vertex-degree", kYes},
      {"vertex-degree --vertices 2", kNo},
      {"vertex-degree --vertices 3", kYes},
      {"vertex-degree --counts 1,3,1,0 --thorns ethyl", kYes},
      {"vertex-degree --counts 1,2,1,0 --thorns ethyl", kNo},
      {"vertex-degree --counts 1,2,1,0 --thorns methyl --vertices 4 --zagreb-m1 18", kYes},
      {"vertex-degree --counts 1,2,1,0 --thorns methyl --vertices 5", kNo},
      {"vertex-degree --counts 1,2,1,0 --thorns methyl --modified-zagreb-m1 1+88/144", kYes},
      {"vertex-degree --zagreb-m1 12", kYes},                 // the bare ring of three
      {"vertex-degree --zagreb-m1 14 --thorns none", kNo},
      {"vertex-degree --zagreb-m1 51 --thorns methyl", kNo},  // M1 is even
      {"vertex-degree --zagreb-m1 52 --thorns methyl", kYes},
      {"vertex-degree --zagreb-m1 136 --thorns tert-butyl", kYes},
      {"vertex-degree --modified-zagreb-m1 0+108/144", kYes},
      {"vertex-degree --modified-zagreb-m1 1", kYes},  // a bare whole part: 144/144, the ring of four
      {"vertex-degree --modified-zagreb-m1 0+107/144", kNo},
      {"vertex-degree --vertices 3 --zagreb-m1 12 --modified-zagreb-m1 0+108/144", kYes},
      {"vertex-degree --vertices 4 --zagreb-m1 18 --modified-zagreb-m1 1+88/144 --thorns 1", kYes},
      {"vertex-degree --vertices 4 --zagreb-m1 18 --modified-zagreb-m1 1+87/144 --thorns 1", kNo},
      {"vertex-degree --counts 228,0,0,114 --thorns methyl", kYes},
      {"vertex-degree --counts 228,0,0,114", kNo},
      {"vertex-degree --vertices 100 --zagreb-m1 598 --modified-zagreb-m1 68+45/144 --thorns methyl", kYes},
      {"vertex-degree --vertices 100 --zagreb-m1 521 --modified-zagreb-m1 100+143/144 --thorns all", kNo},
      {"vertex-degree --counts 250,250,250,0 --vertices 100 --zagreb-m1 1600 --modified-zagreb-m1 100+143/144 --thorns all", kNo},
  };
  expectAnswers(cases);
}

TEST(AskVertexDegree, ValuesOutsideTheWindowsListsAreBadInput) {
  // The whole part and the numerator have separate limits, so 3+144/144 is refused, not carried
  // over into 4.
  const LineCase cases[] = {
      {"vertex-degree --counts 251,0,0,0", "error: --counts: 251 is out of range 0 … 250"},
      {"vertex-degree --vertices 101", "error: --vertices: 101 is out of range 0 … 100"},
      {"vertex-degree --zagreb-m1 1601", "error: --zagreb-m1: 1601 is out of range 0 … 1600"},
      {"vertex-degree --modified-zagreb-m1 101+0/144", "error: --modified-zagreb-m1: 101 is out of range 0 … 100"},
      {"vertex-degree --modified-zagreb-m1 3+144/144", "error: --modified-zagreb-m1: 144 is out of range 0 … 143"},
      {"vertex-degree --counts 1,2,1", "error: --counts: '1,2,1' is not four numbers n1,n2,n3,n4"},
      {"vertex-degree --zagreb-m1 12 --index zagreb", "error: unknown option '--index' for vertex-degree"},
  };
  expectAnswers(cases, LineStatus::BadInput);
}

TEST(AskVertexDegree, CommandLine) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runMain(words("vertex-degree --zagreb-m1 16 --thorns none"), in, out, err), 0);
  EXPECT_EQ(out.str(), "Yes, there is.\n");
  EXPECT_EQ(err.str(), "");

  // The streams append, so the first answer has to go; err needs no emptying yet, as the first run
  // left it empty.
  out.str("");
  EXPECT_EQ(runMain(words("vertex-degree --vertices 100 --zagreb-m1 1600 --modified-zagreb-m1 100+143/144"), in, out, err), 0);
  EXPECT_EQ(out.str(), "No, there is not\n");
  EXPECT_EQ(err.str(), "thornring-ask: no thorn kinds allowed (default); --thorns all allows every kind\n");

  // The note about default thorns is still in err and would spoil the comparison below.
  out.str("");
  err.str("");
  EXPECT_EQ(runMain(words("vertex-degree --zagreb-m1 1601"), in, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "thornring-ask: --zagreb-m1: 1601 is out of range 0 … 1600\n");
}

// Seven lines give five answers: the # line and the blank line print nothing. A bad line puts its
// error in its own place on standard output and the lines after it are still answered, but the
// exit status becomes 2.
TEST(AskVertexDegree, Batch) {
  std::istringstream in(
      "# vertex-degree questions\n"
      "vertex-degree --counts 0,3,0,0\n"
      "vertex-degree --counts 0,2,0,0\n"
      "vertex-degree --zagreb-m1 18 --thorns none\n"
      "vertex-degree --vertices x\n"
      "\n"
      "vertex-degree --counts 228,1,0,114 --thorns methyl\n");
  std::ostringstream out, err;
  EXPECT_EQ(runMain({"--batch"}, in, out, err), 2);
  EXPECT_EQ(out.str(),
            "Yes, there is.\n"
            "No, there is not\n"
            "No, there is not\n"
            "error: --vertices: 'x' is not a whole number\n"
            "Yes, there is.\n");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace thornring::cli
