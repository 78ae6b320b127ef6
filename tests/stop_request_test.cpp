// A stop request (Ctrl+C in the Python module) ends a long count, list or
// spectrum where the engine checks for it, and leaves the engine whole: the
// same question asked again gets its full answer.

#include <gtest/gtest.h>

#include "ask_words.h"
#include "cli/ask.h"
#include "cli/index_words.h"
#include "core/stop_request.h"
#include "engine/count.h"
#include "engine/index/questions.h"
#include "engine/index_values.h"

namespace thornring {
namespace {

// As the check of a StopCheckScope, true asks the engine to stop and false lets it go on.
bool always() { return true; }
bool never() { return false; }

IndexQuestion rangeQuestion() {
  return cli::parseIndexQuestion(cli::words("range --index sombor --vertices 20 --min 60 --max 70 --thorns all"));
}

TEST(StopRequest, EndsACountThatIsAskedAgainInFull) {
  // Empties the tables first, so that the count cannot be answered from what an earlier test left
  // there.
  clearIndexTables();
  {
    const StopCheckScope stop(&always);
    EXPECT_THROW(countMolecules(rangeQuestion()), Interrupted);
  }
  // The scope has ended, so this count runs without the stop, on whatever tables the interrupted
  // one left. The tables are then cleared for a count from nothing; if the stop had left a
  // half-filled table behind, the two would differ.
  const CountResult again = countMolecules(rangeQuestion());
  ASSERT_TRUE(again.count) << again.refusal;
  clearIndexTables();
  const CountResult fresh = countMolecules(rangeQuestion());
  ASSERT_TRUE(fresh.count);
  EXPECT_EQ(*again.count, *fresh.count);
  // Equality alone would also hold for two equally wrong counts, so the number itself is pinned.
  EXPECT_EQ(*fresh.count, BigCount(148535));
}

TEST(StopRequest, EndsTheSharedVertexTablesWithoutKeepingTheStop) {
  clearVertexValueCountCache();
  {
    const StopCheckScope stop(&always);
    EXPECT_THROW(indexValueCountsBySize(SpectrumIndex::VertexModifiedM1, 0xFF), Interrupted);
  }
  // Had the cache stored the interrupted work or its exception, this second call would not return
  // a full answer.
  const auto counts = indexValueCountsBySize(SpectrumIndex::VertexModifiedM1, 0xFF);
  EXPECT_FALSE(counts.empty());
}

TEST(StopRequest, EndsALongList) {
  // Lists at most 5000 molecules and returns how many came, fewer if the source runs out. The
  // range question has 148535, so the limit is what ends it.
  const auto drain = [](MoleculeSource& source) {
    int listed = 0;
    while (listed < 5000 && source.next()) ++listed;
    return listed;
  };
  const IndexQuestion index = rangeQuestion();
  const Question window = cli::parseQuestion(cli::words("vertex-degree --vertices 30 --thorns all"));
  {
    const StopCheckScope stop(&always);
    // Making the source and drawing from it are both inside the expectation, so the stop may come
    // in either step.
    EXPECT_THROW(drain(*moleculeSource(index)), Interrupted);
    EXPECT_THROW(drain(*moleculeSource(window)), Interrupted);
  }
  EXPECT_EQ(drain(*moleculeSource(index)), 5000);
  EXPECT_EQ(drain(*moleculeSource(window)), 5000);
}

TEST(StopRequest, ACheckThatNeverStopsChangesNothing) {
  const CountResult plain = countMolecules(rangeQuestion());
  const StopCheckScope stop(&never);
  const CountResult checked = countMolecules(rangeQuestion());
  ASSERT_TRUE(plain.count && checked.count);
  EXPECT_EQ(*plain.count, *checked.count);
}

TEST(StopRequest, TheCheckBelongsToItsThreadAndScope) {
  {
    const StopCheckScope outer(&never);
    {
      // Ends at once; its destructor has to put the outer check back, or the stop would still hold
      // for the next count.
      const StopCheckScope inner(&always);
    }
    // Back to the outer check: this count finishes.
    EXPECT_TRUE(countMolecules(rangeQuestion()).count);
  }
  EXPECT_TRUE(countMolecules(rangeQuestion()).count);
}

}  // namespace
}  // namespace thornring
