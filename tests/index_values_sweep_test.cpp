// The vertex indices' attainable values at every number of vertices 3 ... 100
// against the decision procedure: each attainable value is a yes, and every
// other value between the smallest and the largest (and a little beyond) a no.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/dispatch.h"
#include "engine/index_values.h"

namespace thornring {
namespace {

using enum SpectrumIndex;

TEST(IndexValuesSweep, VertexValuesAgreeWithTheDecisionProcedure) {
  for (const SpectrumIndex index : {VertexM1, VertexModifiedM1})
    for (const unsigned mask : {0x00u, 0x01u, 0x12u, 0x80u, 0xFFu}) {
      const ThornSet thorns = ThornSet::fromMask(mask);
      for (int v = kSpectrumFewestVertices; v <= kSpectrumMostVertices; ++v) {
        SCOPED_TRACE(testing::Message() << spectrumIndexName(index) << " mask " << mask << " v " << v);
        const std::vector<int> values = attainableValues(index, mask, v);
        ASSERT_FALSE(values.empty());
        const std::set<int> attainable(values.begin(), values.end());
        const int margin = spectrumUnitsPerWhole(index) * 2;
        for (int value = std::max(0, values.front() - margin); value <= values.back() + margin; ++value)
          ASSERT_EQ(decide(spectrumQuestion(index, thorns, v, value)) != 0, attainable.contains(value))
              << "value " << value;
      }
    }
}

}  // namespace
}  // namespace thornring
