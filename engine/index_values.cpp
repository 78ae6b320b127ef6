/*
 * Lists the values an index takes at a given number of vertices, counts the molecules taking each,
 * and turns such a value into text, a CSV row or a question. edgeIndexKindOf splits the work: edge
 * indices go to the edge spectrum and edge walk tables, while the two vertex indices are worked
 * out here from counts of vertices by degree. Values travel as whole numbers, in the units
 * spectrumUnitsPerWhole gives. Counting builds its tables for a thorn mask first and then reads
 * each size from them. The state kept here between calls is the cache of vertex tables, guarded by
 * its mutex.
 */
#include "engine/index_values.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "core/errors.h"
#include "core/stop_request.h"
#include "count/additive_walks.h"
#include "count/edge_index_walks.h"
#include "count/orbit_count.h"
#include "count/question_count.h"
#include "count/ring_model.h"
#include "edge/attainable_values.h"
#include "molecule/edge_weights.h"
#include "vertex/degree_counts.h"

namespace thornring {

// An empty result marks a vertex index. The functions below branch on this, so a new index must be
// placed here first and then in each two-way choice that treats whatever is not VertexM1 as
// modified M1.
std::optional<IndexKind> edgeIndexKindOf(SpectrumIndex index) {
  switch (index) {
    case SpectrumIndex::EdgeZagreb: return IndexKind::Zagreb;
    case SpectrumIndex::EdgeModifiedZagreb: return IndexKind::ModifiedZagreb;
    case SpectrumIndex::EdgeRandic: return IndexKind::Randic;
    case SpectrumIndex::VertexM1:
    case SpectrumIndex::VertexModifiedM1: return std::nullopt;
  }
  return std::nullopt;
}

std::string_view spectrumIndexName(SpectrumIndex index) {
  if (const auto kind = edgeIndexKindOf(index)) return indexName(*kind);
  return index == SpectrumIndex::VertexM1 ? "Zagreb M1" : "modified Zagreb M1";
}

// The same index in the form IndexQuestion conditions use: edge indices are presets, vertex
// indices are quantities.
DegreeIndex degreeIndexOf(SpectrumIndex index) {
  switch (index) {
    case SpectrumIndex::EdgeZagreb: return presetIndex("zagreb");
    case SpectrumIndex::EdgeModifiedZagreb: return presetIndex("modified-zagreb");
    case SpectrumIndex::EdgeRandic: return presetIndex("randic");
    case SpectrumIndex::VertexM1: return quantityIndex("zagreb-m1");
    case SpectrumIndex::VertexModifiedM1: return quantityIndex("modified-zagreb-m1");
  }
  return presetIndex("zagreb");
}

// 144 is the least common multiple of 1, 4, 9 and 16, so 1/degree² is whole in 144ths for degrees
// 1 to 4: 144, 36, 16 and 9.
int spectrumUnitsPerWhole(SpectrumIndex index) {
  if (const auto kind = edgeIndexKindOf(index)) return indexUnitsPerWhole(*kind);
  return index == SpectrumIndex::VertexM1 ? 1 : 144;
}

int spectrumWindowMaximum(SpectrumIndex index) {
  if (const auto kind = edgeIndexKindOf(index)) return indexWindowMaximum(*kind);
  return index == SpectrumIndex::VertexM1 ? limits::kMaxZagreb : limits::kMaxVertexModified144;
}

std::string spectrumValueText(SpectrumIndex index, int value) {
  if (const auto kind = edgeIndexKindOf(index)) return indexValueText(*kind, value);
  return index == SpectrumIndex::VertexM1 ? std::to_string(value) : modified144Text(value);
}

// The decimal column depends on the same test as in spectrumCsvRow; change both together or the
// columns shift.
std::string spectrumCsvHeader(SpectrumIndex index, bool counts) {
  return std::string("vertices,value") + (spectrumUnitsPerWhole(index) == 144 ? ",value_decimal" : "") +
         (counts ? ",count" : "");
}

// Holds neither a count nor a line end: with counts in the header, the caller appends that last
// field.
std::string spectrumCsvRow(SpectrumIndex index, int vertices, int value) {
  std::string row = std::to_string(vertices) + "," + spectrumValueText(index, value);
  if (spectrumUnitsPerWhole(index) == 144) row += "," + modified144Decimal(value);
  return row;
}

// The question keeps its numbers in 16 bits, so vertices and value must fit there. spectrumPointOf
// is the way back.
Question spectrumQuestion(SpectrumIndex index, const ThornSet& thorns, int vertices, int value) {
  Question q;
  q.thorns = thorns;
  if (const auto kind = edgeIndexKindOf(index)) {
    q.kind = QuestionKind::EdgeIndex;
    q.setEdgeIndex(static_cast<std::int16_t>(indexNumber(*kind)), static_cast<std::int16_t>(vertices),
                   static_cast<std::int16_t>(value));
    return q;
  }
  q.kind = QuestionKind::VertexDegree;
  q.giveVertices(static_cast<std::int16_t>(vertices));
  if (index == SpectrumIndex::VertexM1) q.giveM1(static_cast<std::int16_t>(value));
  else q.giveModifiedM1(static_cast<std::int16_t>(value));
  return q;
}

// A vertex question without a number of vertices still gives a point, with -1 as its size. If both
// M1 and modified M1 are given, M1 is taken.
std::optional<SpectrumPoint> spectrumPointOf(const Question& q) {
  if (q.kind == QuestionKind::EdgeIndex) {
    for (const SpectrumIndex index : kSpectrumIndices)
      if (const auto kind = edgeIndexKindOf(index); kind && indexNumber(*kind) == q.edgeIndexNumber())
        return SpectrumPoint{index, q.edgeIndexVertices(), q.edgeIndexValue()};
    return std::nullopt;
  }
  if (q.kind != QuestionKind::VertexDegree) return std::nullopt;
  const int vertices = q.verticesGiven() ? q.vertices() : -1;
  if (q.m1Given()) return SpectrumPoint{SpectrumIndex::VertexM1, vertices, q.m1()};
  if (q.modifiedM1Given()) return SpectrumPoint{SpectrumIndex::VertexModifiedM1, vertices, q.modifiedM1In144ths()};
  return std::nullopt;
}

unsigned thornMaskOf(const ThornSet& t) { return t.mask(); }

namespace {

void requireMask(unsigned thornMask) {
  if (thornMask >= (1u << kThornKinds))
    throw InputError("thorn mask: " + std::to_string(thornMask) + " is out of range 0 … 255");
}

bool coveredSize(int vertices) {
  return vertices >= kSpectrumFewestVertices && vertices <= kSpectrumMostVertices;
}

// ------------------------------------------------------------ vertex indices

// One choice of degree counts. A graph with one ring has n1 = n3 + 2·n4 (each
// branching vertex of degree 3 starts one extra branch ending in a leaf, of
// degree 4 two), so n2, n3, n4 fix it; its number of vertices is then
// n2 + 2·n3 + 3·n4.
struct DegreeCounts4 {
  int n1, n2, n3, n4;
};

// Visits each choice once; the loop bounds keep n2 from going negative. With 6 vertices, n4 = 1
// and n3 = 1 leave n2 = 6 - 2 - 3 = 1 and give n1 = 1 + 2 = 3, again 6 vertices in all.
template <typename Visit>
void forEachDegreeCounts(int vertices, Visit visit) {
  for (int n4 = 0; 3 * n4 <= vertices; ++n4)
    for (int n3 = 0; 2 * n3 + 3 * n4 <= vertices; ++n3)
      visit(DegreeCounts4{n3 + 2 * n4, vertices - 2 * n3 - 3 * n4, n3, n4});
}

// M1 is the sum of squared degrees; modified M1 the sum of 1/degree², here in 144ths.
int vertexIndexValue(SpectrumIndex index, const DegreeCounts4& n) {
  // For n1 = 3 and n2 = n3 = n4 = 1, M1 is 3 + 4 + 9 + 16 = 32 and modified M1 is 432 + 36 + 16 +
  // 9 = 493 in 144ths.
  const VertexIndexKind kind =
      index == SpectrumIndex::VertexM1 ? VertexIndexKind::ZagrebM1 : VertexIndexKind::ModifiedM1;
  return vertexIndexWeight(kind, 1) * n.n1 + vertexIndexWeight(kind, 2) * n.n2 +
         vertexIndexWeight(kind, 3) * n.n3 + vertexIndexWeight(kind, 4) * n.n4;
}

// The degree equation alone does not make a molecule: whether the allowed thorns can produce these
// counts is decided here.
bool realisable(const ThornSet& t, const DegreeCounts4& n) {
  const auto s = [](int x) { return static_cast<std::int16_t>(x); };
  return JeLiVrhovi(t, s(n.n1), s(n.n2), s(n.n3),
                    s(n.n4)) != 0;
}

std::vector<int> vertexAttainableValues(SpectrumIndex index, unsigned thornMask, int vertices) {
  const ThornSet thorns = ThornSet::fromMask(thornMask);
  std::vector<int> values;
  forEachDegreeCounts(vertices, [&](const DegreeCounts4& n) {
    if (realisable(thorns, n)) values.push_back(vertexIndexValue(index, n));
  });
  // Different counts can share a value: at 6 vertices, three of degree 3 with three leaves give M1
  // = 30, and so do one of degree 4, three of degree 2 and two leaves. Sorting brings equal values
  // together for unique, and attainableValues relies on the order.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// The molecules of every degree count up to 100 vertices, counted over the
// coordinates n2, n3, n4 with the number of vertices as the weight: the same
// model and tables a vertex-degree count with several prescribed values uses.
struct VertexTables {
  // Members are destroyed in reverse order, so the sums go before the walks they were built from,
  // and the walks before the model.
  RingModel model;
  std::unique_ptr<AdditiveWalks> walks;
  std::unique_ptr<WalkWordSums> sums;
};

std::shared_ptr<const VertexTables> buildVertexTables(unsigned thornMask) {
  auto tables = std::make_shared<VertexTables>();
  // Vertices added by one unit of n2, n3 and n4, leaves included: a vertex of degree 3 brings one
  // leaf, one of degree 4 brings two.
  Value weightPerUnit;
  weightPerUnit.x = {1, 2, 3};
  // Each row picks the degree its coordinate counts: 2, 3, then 4. Degree 1 has no row because n1
  // follows from the others. The targets in vertexValueCounts must keep this order.
  tables->model = vertexAdditiveModel(thornMask, {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, weightPerUnit);
  Value bound;
  // The largest each coordinate can be when the others are zero, rounded down; a largest size of
  // 100 gives 100, 50 and 33.
  bound.x = {kSpectrumMostVertices, kSpectrumMostVertices / 2, kSpectrumMostVertices / 3};
  tables->walks = std::make_unique<AdditiveWalks>(tables->model, bound, CountBudget{}.additiveWork);
  tables->sums = std::make_unique<WalkWordSums>(tables->model, *tables->walks);
  return tables;
}

// The tables of the last few thorn sets, each built once: a caller wanting
// one that is being built waits for it.
class VertexTableCache {
 public:
  using Tables = std::shared_ptr<const VertexTables>;
  static constexpr std::size_t kKept = 8;

  Tables get(unsigned thornMask) {
    std::promise<Tables> promise;
    std::shared_future<Tables> result;
    bool computeHere = false;
    {
      // The lock covers only the lookup and the new slot. The build runs outside it, so callers
      // wanting other masks are not held up.
      std::lock_guard lock(mutex_);
      auto found = std::find_if(slots_.begin(), slots_.end(),
                                [&](const Slot& slot) { return slot.mask == thornMask; });
      if (found == slots_.end()) {
        // Drops the slot added longest ago; a hit does not renew a slot. Callers already holding
        // its future or tables keep them alive.
        if (slots_.size() == kKept) slots_.erase(slots_.begin());
        slots_.push_back({thornMask, promise.get_future().share()});
        // The erase and push_back may have invalidated the iterator, so it is set again.
        found = slots_.end() - 1;
        computeHere = true;
      }
      // Copied under the lock, because another thread may change slots_ as soon as it is released.
      result = found->tables;
    }
    if (computeHere) {
      // Every outcome must reach the promise; waiting callers would otherwise get a broken promise
      // error instead of the real one.
      try {
        promise.set_value(buildVertexTables(thornMask));
      } catch (const Interrupted&) {
        // Stopped, not failed: the next caller builds the tables afresh.
        promise.set_exception(std::current_exception());
        forget(thornMask);
      } catch (...) {
        // Any other failure stays in its slot, so later callers with this mask get the same
        // exception without a new build, until the slot is dropped or cleared.
        promise.set_exception(std::current_exception());
      }
    }
    return result.get();
  }

  // A build under way still finishes and serves the callers holding its future, but its tables are
  // not kept.
  void clear() {
    std::lock_guard lock(mutex_);
    slots_.clear();
  }

 private:
  void forget(unsigned thornMask) {
    std::lock_guard lock(mutex_);
    std::erase_if(slots_, [&](const Slot& slot) { return slot.mask == thornMask; });
  }

  struct Slot {
    unsigned mask;
    std::shared_future<Tables> tables;
  };
  std::mutex mutex_;
  std::vector<Slot> slots_;
};

VertexTableCache& vertexTableCache() {
  static VertexTableCache cache;
  return cache;
}

// For counts 1, 3 and 1, molecules becomes 5 and alone 2, a discriminating power of 0.4.
void finish(ValueCounts& counts) {
  counts.molecules = 0;
  counts.alone = 0;
  for (const ValueCount& entry : counts.values) {
    counts.molecules += entry.count;
    if (entry.count == 1) counts.alone += 1;
  }
}

ValueCounts vertexValueCounts(SpectrumIndex index, const VertexTables& tables, int vertices) {
  // The map merges degree counts that share a value and yields the values in increasing order.
  std::map<int, BigCount> byValue;
  forEachDegreeCounts(vertices, [&](const DegreeCounts4& n) {
    Value target;
    target.x = {n.n2, n.n3, n.n4};
    BigCount count = orbitCount(tables.model, *tables.sums, target);
    // Degree counts that no molecule has leave no entry, so values lists only what is attained.
    if (count != 0) byValue[vertexIndexValue(index, n)] += count;
  });
  ValueCounts counts;
  counts.vertices = vertices;
  for (auto& [value, count] : byValue) counts.values.push_back({value, std::move(count)});
  finish(counts);
  return counts;
}

ValueCounts edgeValueCounts(SpectrumIndex index, const EdgeIndexWordSums& sums, unsigned thornMask,
                            int vertices) {
  ValueCounts counts;
  counts.vertices = vertices;
  // Takes the values from the listing, so the window's maximum applies here too, and the totals
  // cover just these values.
  for (const int value : attainableValues(index, thornMask, vertices)) {
    Value target;
    // Coordinate 0 is the number of vertices and coordinate 1 the value in the index's
    // whole-number units.
    target.x[0] = vertices;
    target.x[1] = value;
    counts.values.push_back({value, orbitCount(sums.model(), sums, target)});
  }
  finish(counts);
  return counts;
}

// The refusal text tells this result apart from a size that simply has no values.
ValueCounts refusedCounts(int vertices, std::string why) {
  ValueCounts counts;
  counts.vertices = vertices;
  counts.refusal = std::move(why);
  return counts;
}

const std::string kTooLarge =
    "Counting these molecules exactly would take more than about two seconds here, so no "
    "numbers are given.";

// Counts for the sizes asked, from tables shared between them.
std::vector<ValueCounts> valueCountsFor(SpectrumIndex index, unsigned thornMask, const std::vector<int>& sizes) {
  requireMask(thornMask);
  std::vector<ValueCounts> out;
  try {
    if (const auto kind = edgeIndexKindOf(index)) {
      const auto sums = edgeIndexWordSums(*kind, thornMask);
      for (const int v : sizes) out.push_back(edgeValueCounts(index, *sums, thornMask, v));
    } else {
      const auto tables = vertexTableCache().get(thornMask);
      for (const int v : sizes) out.push_back(vertexValueCounts(index, *tables, v));
    }
  } catch (const BeyondReach&) {
    // Refusal is all or nothing: sizes already counted are discarded, so no caller gets a partly
    // filled series.
    out.clear();
    for (const int v : sizes) out.push_back(refusedCounts(v, kTooLarge));
  }
  return out;
}

}  // namespace

double ValueCounts::discriminatingPower() const {
  if (molecules == 0) return 0.0;
  // Both can pass a double's exact range; their ratio is all that is shown.
  return alone.convert_to<double>() / molecules.convert_to<double>();
}

std::vector<int> attainableValues(SpectrumIndex index, unsigned thornMask, int vertices) {
  requireMask(thornMask);
  if (!coveredSize(vertices)) return {};
  std::vector<int> values;
  if (const auto kind = edgeIndexKindOf(index))
    values = edgeIndexSpectrum(*kind, thornMask)->values(vertices);
  else
    values = vertexAttainableValues(index, thornMask, vertices);
  // Only values the window can enter are shown, so that each is a question.
  const int most = spectrumWindowMaximum(index);
  // upper_bound keeps a value equal to the maximum and cuts those above it; it needs the values
  // sorted.
  values.erase(std::upper_bound(values.begin(), values.end(), most), values.end());
  return values;
}

// A size outside the covered range gives an empty result without a refusal, while a bad mask
// throws.
ValueCounts indexValueCounts(SpectrumIndex index, unsigned thornMask, int vertices) {
  requireMask(thornMask);
  if (!coveredSize(vertices)) {
    ValueCounts none;
    none.vertices = vertices;
    return none;
  }
  // One size in gives exactly one entry out, so front() is valid.
  return valueCountsFor(index, thornMask, {vertices}).front();
}

std::vector<ValueCounts> indexValueCountsBySize(SpectrumIndex index, unsigned thornMask) {
  std::vector<int> sizes;
  for (int v = kSpectrumFewestVertices; v <= kSpectrumMostVertices; ++v) sizes.push_back(v);
  return valueCountsFor(index, thornMask, sizes);
}

// Touches only the vertex tables; the edge index tables are not cleared by this call.
void clearVertexValueCountCache() { vertexTableCache().clear(); }

}  // namespace thornring
