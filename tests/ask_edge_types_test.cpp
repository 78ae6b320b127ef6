/*
 * Asks whether a molecule exists whose bonds have exactly the given end degrees: --m23 2 stands
 * for two bonds between a vertex of degree 2 and one of degree 3, and a count left out is 0. The
 * tests of the whole command go through one helper that feeds runMain from a string and returns
 * its exit status with both output texts, while the table of single lines goes straight to
 * expectAnswers. Thorns not named are taken as none, which the command mentions on standard error
 * when the answer is no.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/ask.h"
#include "expect_answers.h"

namespace thornring::cli {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// The input text stands for standard input, which the batch tests fill and the others leave empty.
// Each call has its own streams, so nothing carries over from one case to the next.
Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runMain(args, in, out, err);
  return {status, out.str(), err.str()};
}

constexpr const char* kDefaultThornsNote =
    "thornring-ask: no thorn kinds allowed (default); --thorns all allows every kind\n";

TEST(AskEdgeTypes, Answers) {
  struct Case { std::vector<std::string> args; const char* out; };
  // The counts 2, 2 and 1 for m13, m23 and m33 are cyclopropane with methyls on two neighbours.
  // The row with --m12 1 is sec-butylcyclopropane, which thorn number 4, isopropyl, cannot build.
  // A bond between two vertices of degree 1 would be a molecule of its own, so m11 = 1 gets a no
  // even with all kinds allowed.
  const Case cases[] = {
      {{"edge-types"}, "No, there is not\n"},
      {{"edge-types", "--thorns", "none"}, "No, there is not\n"},
      {{"edge-types", "--m22", "3"}, "Yes, there is.\n"},
      {{"edge-types", "--m11", "1", "--m22", "3", "--thorns", "all"}, "No, there is not\n"},
      {{"edge-types", "--m13", "2", "--m23", "2", "--m33", "1", "--thorns", "methyl"}, "Yes, there is.\n"},
      {{"edge-types", "--m13", "2", "--m23", "2", "--m33", "1", "--thorns", "ethyl,isopropyl"}, "No, there is not\n"},
      {{"edge-types", "--m12", "1", "--m13", "1", "--m22", "1", "--m23", "3", "--m33", "1", "--thorns", "sec-butyl"},
       "Yes, there is.\n"},
      {{"edge-types", "--m12", "1", "--m13", "1", "--m22", "1", "--m23", "3", "--m33", "1", "--thorns", "4"},
       "No, there is not\n"},
      {{"edge-types", "--m22", "250"}, "Yes, there is.\n"},
      {{"edge-types", "--m44", "250", "--thorns", "all"}, "No, there is not\n"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& word : c.args) line += word + " ";
    SCOPED_TRACE(line);
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    // A no with the thorns left at their default says so on standard error.
    const bool defaultThorns = line.find("--thorns") == std::string::npos;
    // The note is expected for a no with the option left out; an explicit --thorns none gives the
    // same answer without it.
    EXPECT_EQ(r.err, defaultThorns && std::string(c.out) == "No, there is not\n" ? kDefaultThornsNote : "");
  }
}

TEST(AskEdgeTypes, OneLineAnswers) {
  // Blanks and tabs around the words do not matter. The m14 case is tert-butylcyclopropane: three
  // bonds 1-4, one 3-4, two 2-3 and one 2-2. Option names put the smaller degree first, so --m21
  // is unknown.
  const LineStatusCase cases[] = {
      {"edge-types --m22 3", LineStatus::Answered, "Yes, there is."},
      {"  edge-types\t--m22 4 --thorns methyl ", LineStatus::Answered, "Yes, there is."},
      {"edge-types --m14 3 --m22 1 --m23 2 --m34 1 --thorns tert-butyl", LineStatus::Answered,
       "Yes, there is."},
      {"edge-types --m14 3 --m22 1 --m23 2 --m34 1 --thorns methyl", LineStatus::Answered,
       "No, there is not"},
      {"edge-types --m22 251", LineStatus::BadInput, "error: --m22: 251 is out of range 0 … 250"},
      {"edge-types --m23 -1", LineStatus::BadInput, "error: --m23: '-1' is not a whole number"},
      {"edge-types --m22 3 --m22 4", LineStatus::BadInput, "error: --m22: given more than once"},
      {"edge-types --m22", LineStatus::BadInput, "error: --m22: a value is missing"},
      {"edge-types --m21 1", LineStatus::BadInput, "error: unknown option '--m21' for edge-types"},
      {"edge-types --m22 3 --thorns pentyl", LineStatus::BadInput,
       "error: --thorns: unknown thorn kind 'pentyl' (use methyl, ethyl, propyl, isopropyl, butyl, "
       "isobutyl, sec-butyl, tert-butyl, their numbers 1 … 8, all or none)"},
  };
  expectAnswers(cases);
}

TEST(AskEdgeTypes, BatchAnswersLineByLine) {
  // The comment and the blank line give no output, so seven lines have five answers. The bad
  // line's message keeps its place on standard output, and the note about default thorns is not
  // written in a batch.
  const Outcome r = run({"--batch"},
                        "# edge types\n"
                        "edge-types --m22 3\n"
                        "\n"
                        "edge-types --m13 2 --m23 2 --m33 1\n"
                        "edge-types --m13 2 --m23 2 --m33 1 --thorns 1\n"
                        "edge-types --m13 x\n"
                        "edge-types\n");
  EXPECT_EQ(r.out,
            "Yes, there is.\n"
            "No, there is not\n"
            "Yes, there is.\n"
            "error: --m13: 'x' is not a whole number\n"
            "No, there is not\n");
  EXPECT_EQ(r.status, 2);  // one line was bad
  EXPECT_EQ(r.err, "");

  const Outcome good = run({"--batch"}, "edge-types --m22 3\nedge-types --m22 2\n");
  EXPECT_EQ(good.out, "Yes, there is.\nNo, there is not\n");
  EXPECT_EQ(good.status, 0);
}

TEST(AskEdgeTypes, BadInputGoesToTheErrorStream) {
  const Outcome r = run({"edge-types", "--m34", "300"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "thornring-ask: --m34: 300 is out of range 0 … 250\n");
}

}  // namespace
}  // namespace thornring::cli
