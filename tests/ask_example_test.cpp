// thornring-ask example: one line, the SMILES of a checked molecule or "none".

#include <gtest/gtest.h>

#include <sstream>

#include "ask_words.h"
#include "cli/ask.h"
#include "expect_answers.h"

namespace thornring::cli {
namespace {

TEST(AskExample, OneLineOfSmilesOrNone) {
  // The values can be checked by hand. Methylcyclobutane's Zagreb index is 3 + 2 · 6 + 2 · 4 = 23,
  // and 24 is reached by no such molecule of five vertices. The counts 1,3,1,0 fit
  // methylcyclobutane too, but with ethyl alone allowed the answer is ethylcyclopropane. M1 is at
  // least 4 per vertex: three vertices give 12, four at least 16, so 14 has none.
  const LineCase cases[] = {
      {"example edge-index --index zagreb --vertices 5 --value 23 --thorns methyl", "CC1CCC1"},
      {"example edge-index --index zagreb --vertices 5 --value 24 --thorns methyl", "none"},
      {"example edge-index --index randic --vertices 3 --value 1.5", "C1CC1"},
      {"example edge-types --m13 1 --m22 2 --m23 2 --thorns methyl", "CC1CCC1"},
      {"example edge-types --m22 2", "none"},
      {"example edge-types --m14 3 --m22 1 --m23 2 --m34 1 --thorns tert-butyl", "CC(C)(C)C1CC1"},
      {"example vertex-degree --counts 1,3,1,0 --thorns ethyl", "CCC1CC1"},
      {"example vertex-degree --vertices 4", "C1CCC1"},
      {"example vertex-degree --zagreb-m1 14 --thorns methyl", "none"},
  };
  expectAnswers(cases);
}

TEST(AskExample, BadQuestionsAreBadInput) {
  const LineCase cases[] = {
      {"example", "error: a question is missing"},
      {"example edge-index --index zagreb --vertices x --value 3", "error: --vertices: 'x' is not a whole number"},
      {"example spectrum --index zagreb",
       "error: example: a spectrum has no example molecule; ask edge-index, edge-types or vertex-degree"},
  };
  expectAnswers(cases, LineStatus::BadInput);
}

TEST(AskExample, BatchLinesAndTheCommandLine) {
  std::istringstream in("example edge-types --m22 3\nedge-types --m22 3\nexample edge-types --m22 2\n");
  std::ostringstream out, err;
  // The answer none is a proper answer, so the batch still ends with status 0.
  EXPECT_EQ(runBatch(in, out, err), 0);
  EXPECT_EQ(out.str(), "C1CC1\nYes, there is.\nnone\n");

  std::istringstream none;
  std::ostringstream single;
  // Methylcyclopropane's modified Zagreb index is 1/3 + 2/6 + 1/4 = 132/144.
  EXPECT_EQ(runMain(words("example edge-index --index modified-zagreb --vertices 4 --value 0+132/144 --thorns methyl"),
                    none, single, err),
            0);
  EXPECT_EQ(single.str(), "CC1CC1\n");
  // The batch above wrote to this same stream, so both runs are shown to be silent on standard
  // error.
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace thornring::cli
