// Spectra, extremes and regions as columns for pandas, built from the
// engine's typed rows: each value in floating point for plots beside its
// text as the command line's CSV writes it, counts as Python ints of any
// size, one molecule's SMILES where the rows carry one.
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "chem/index_tables.h"
#include "molecule/canonical_smiles.h"
#include "cli/words/question_words.h"
#include "core/errors.h"
#include "engine/distance_questions.h"
#include "engine/index/questions.h"
#include "engine/index/region.h"
#include "engine/index_values.h"
#include "engine/polytope.h"
#include "core/limits.h"
#include "bindings.h"

namespace thornring::python {

namespace {

// Answers Python's questions about spectra, extremes, regions and the polytope by turning engine
// results into Python lists, dicts and tuples. Each question function first converts its Python
// arguments, then runs the engine inside engineCall with lambdas that touch only C++ values, and
// builds Python objects after that call returns. Rows are appended across parallel lists, so
// whatever adds to one column must add to its siblings or the table loses its alignment. A refusal
// from the engine becomes either a BeyondReachError or, for some distance questions, a remark
// beside the rows already gathered.
constexpr int kDigits = 6;

// Columns by name, each a list as long as the rows.
struct Columns {
  // A Python dict keeps insertion order, so the order of the first column() calls is the order of
  // the columns.
  py::dict columns;
  py::list remarks;  // sizes beyond reach and the like, said after the rows

  // Creates the list on first use and returns a handle to the same Python object the dict holds,
  // so appending to the returned list fills the column.
  py::list column(const char* name) {
    if (!columns.contains(name)) columns[name] = py::list();
    return columns[name].cast<py::list>();
  }
  py::tuple result(const std::string& name) { return py::make_tuple(columns, remarks, name); }
};

// A distance index is held as a pointer and a degree index by value, hence the two ways of
// reaching the name.
std::string nameOf(const IndexChoice& index) {
  if (const auto* distance = std::get_if<const DistanceIndex*>(&index)) return std::string((*distance)->name);
  return std::get<DegreeIndex>(index).name;
}

// ------------------------------------------------------------ spectrum

// The window's five indices (its Zagreb, modified Zagreb and Randic as the
// window compares them, M1 and modified M1) in their own units and notation.
void windowSpectrum(Columns& out, SpectrumIndex index, const ThornSet& thorns, int fewest, int most, bool counts) {
  // Checked before any engine call, so a range that ends too high fails whole instead of after
  // some sizes are done. The limit itself is still accepted.
  if (most > kSpectrumMostVertices)
    throw InputError("vertices: the " + std::string(spectrumIndexName(index)) + " spectrum reaches " +
                     std::to_string(kSpectrumMostVertices) + " vertices");
  const unsigned mask = thornMaskOf(thorns);
  // The engine's values count fractions of a whole. Keeping the divisor a double makes the
  // division floating: 7 at 2 units per whole gives 3.5, where integers would give 3.
  const double unit = spectrumUnitsPerWhole(index);
  py::list sizes = out.column("vertices"), values = out.column("value"), texts = out.column("text");
  // Without counts this is a loose list that no column refers to, so the result has no "count" key
  // at all.
  py::list molecules = counts ? out.column("count") : py::list();
  for (int v = fewest; v <= most; ++v) {
    if (counts) {
      const ValueCounts found = engineCall([&] { return indexValueCounts(index, mask, v); });
      // A refusal at any size discards the rows of the smaller sizes too, since the exception
      // leaves before the columns are returned.
      if (!found.refusal.empty()) throw BeyondReachError(found.refusal);
      for (const ValueCount& entry : found.values) {
        sizes.append(v);
        values.append(entry.value / unit);
        // The text is made from the engine's own value, not from the divided double, so it carries
        // no floating-point rounding.
        texts.append(spectrumValueText(index, entry.value));
        molecules.append(pythonInt(entry.count));
      }
      continue;
    }
    // Without counts the values alone are asked for, and each attainable value gives one row.
    for (const int value : engineCall([&] { return attainableValues(index, mask, v); })) {
      sizes.append(v);
      values.append(value / unit);
      texts.append(spectrumValueText(index, value));
    }
  }
}

// Works size by size on values held as sums of radicals. The two renderings of a value,
// approximate() for the number and decimal() for the text, are taken separately from that sum, so
// the text is not a reprint of the double.
void degreeSpectrum(Columns& out, const DegreeIndex& index, const ThornSet& thorns, int fewest, int most, bool counts) {
  py::list sizes = out.column("vertices"), values = out.column("value"), texts = out.column("text");
  py::list molecules = counts ? out.column("count") : py::list();
  for (int v = fewest; v <= most; ++v) {
    // The counts flag goes to the engine as well, and spectrum.molecules is read only when it was
    // set. Its entries run parallel to the values.
    const IndexSpectrum spectrum = engineCall([&] { return indexSpectrum(index, thorns, v, counts); });
    if (!spectrum.refusal.empty()) throw BeyondReachError(spectrum.refusal);
    for (std::size_t i = 0; i < spectrum.values.size(); ++i) {
      const RadicalSum value = spectrum.value(i);
      sizes.append(v);
      values.append(value.approximate());
      texts.append(value.decimal(kDigits));
      if (counts) molecules.append(pythonInt(spectrum.molecules[i]));
    }
  }
}

// Unlike the degree spectrum, the engine call takes no counts flag here; the flag only decides
// whether the molecule numbers are shown.
void distanceSpectrumRows(Columns& out, const DistanceIndex& index, const ThornSet& thorns, int fewest, int most,
                          bool counts) {
  py::list sizes = out.column("vertices"), values = out.column("value"), texts = out.column("text");
  py::list molecules = counts ? out.column("count") : py::list();
  for (int v = fewest; v <= most; ++v) {
    const DistanceSpectrum spectrum = engineCall([&] { return distanceSpectrum(index, thorns, v); });
    if (!spectrum.refusal.empty()) {
      // Sizes beyond the reach: the rows within it stand, the rest is said.
      if (v == fewest) throw BeyondReachError(spectrum.refusal);
      // Asked for 5 to 30 with a refusal at 21, the rows for 5 to 20 stay, the remark begins "from
      // 21 vertices on", and no larger size is tried. A refusal at the first size has no rows to
      // keep, so it is raised instead.
      out.remarks.append("from " + std::to_string(v) + " vertices on: " + spectrum.refusal);
      return;
    }
    for (std::size_t i = 0; i < spectrum.values.size(); ++i) {
      sizes.append(v);
      values.append(spectrum.values[i].approximate());
      texts.append(distanceValueCsv(spectrum.values[i], kDigits));
      if (counts) molecules.append(pythonInt(spectrum.molecules[i]));
    }
  }
}

// Tries the index word as one of the window's indices first, then as a general degree or distance
// index. The two routes differ in notation and reach, so the order decides how a word known to
// both is answered.
py::tuple spectrumColumns(py::handle index, py::handle alpha, py::handle weights, py::handle vertices,
                          py::handle thorns, bool counts) {
  const ThornSet allowed = thornsArgument(thorns);
  const auto [fewest, most] = sizesArgument("vertices", vertices);
  Columns out;
  // Made up front so that a range with no attainable values still returns every column, empty, and
  // in this order.
  for (const char* name : {"vertices", "value", "text"}) out.column(name);
  if (counts) out.column("count");
  // An alpha, weights or an index that is not a string can't name a window index, so those go
  // straight to indexArgument.
  if (alpha.is_none() && weights.is_none() && py::isinstance<py::str>(index)) {
    try {
      const SpectrumIndex window = cli::parseSpectrumIndex("index", index.cast<std::string>());
      windowSpectrum(out, window, allowed, fewest, most, counts);
      return out.result(std::string(spectrumIndexName(window)) + " index");
    } catch (const InputError& notOfTheWindow) {
      // Only an unknown word falls through to the general indices. Other input errors, such as the
      // vertex limit raised by windowSpectrum inside this try, must reach the caller. The test
      // relies on the wording of the parser's message, including the "index" label passed to it,
      // so the two must change together. No row has been added when the parser fails, so the
      // columns can be reused.
      if (!std::string(notOfTheWindow.what()).starts_with("index: unknown index")) throw;
    }
  }
  const IndexChoice chosen = indexArgument(index, alpha, weights);
  if (const auto* distance = std::get_if<const DistanceIndex*>(&chosen))
    distanceSpectrumRows(out, **distance, allowed, fewest, most, counts);
  else
    degreeSpectrum(out, std::get<DegreeIndex>(chosen), allowed, fewest, most, counts);
  return out.result(nameOf(chosen));
}

// ------------------------------------------------------------ extremes

template <typename End, typename Text>
void addEnd(Columns& out, const char* end, const std::optional<End>& e, Text text) {
  // The prefix names four columns: "min" fills min, min_text, min_count and min_smiles.
  const std::string prefix(end);
  py::list value = out.column((prefix).c_str()), texts = out.column((prefix + "_text").c_str()),
           counts = out.column((prefix + "_count").c_str()), smiles = out.column((prefix + "_smiles").c_str());
  // A size without this end still gets a None in all four columns, which keeps them as long as
  // "vertices".
  if (!e) {
    value.append(py::none());
    texts.append(py::none());
    counts.append(py::none());
    smiles.append(py::none());
    return;
  }
  value.append(e->value.approximate());
  texts.append(text(e->value));
  counts.append(pythonInt(e->molecules));
  smiles.append(rdkitStyleCanonicalSmiles(e->example));
}

// The engine gets the whole range in one call and returns one row per size, each with a least and
// a greatest end that may be absent.
py::tuple extremesColumns(py::handle index, py::handle alpha, py::handle weights, py::handle vertices,
                          py::handle thorns) {
  const ThornSet allowed = thornsArgument(thorns);
  const auto [fewest, most] = sizesArgument("vertices", vertices);
  const IndexChoice chosen = indexArgument(index, alpha, weights);
  Columns out;
  // Fixes the order as vertices, the four min columns, then the four max columns, and keeps them
  // present when there are no rows.
  out.column("vertices");
  for (const char* end : {"min", "max"})
    for (const char* suffix : {"", "_text", "_count", "_smiles"}) out.column((std::string(end) + suffix).c_str());
  if (const auto* distance = std::get_if<const DistanceIndex*>(&chosen)) {
    const auto rows = engineCall([&] { return distanceExtremes(**distance, allowed, fewest, most); });
    const auto text = [](const SquareRootSum& x) { return distanceValueCsv(x, kDigits); };
    for (const DistanceExtremesRow& row : rows) {
      // Ends the table at the first refused size. If that is the very first row, the result is
      // empty columns with a remark, not an exception as in the spectrum.
      if (!row.refusal.empty()) {
        out.remarks.append("from " + std::to_string(row.vertices) + " vertices on: " + row.refusal);
        break;
      }
      out.column("vertices").append(row.vertices);
      addEnd(out, "min", row.least, text);
      addEnd(out, "max", row.greatest, text);
    }
    return out.result(nameOf(chosen));
  }
  const auto rows = engineCall([&] { return indexExtremes(std::get<DegreeIndex>(chosen), allowed, fewest, most); });
  const auto text = [](const RadicalSum& x) { return x.decimal(kDigits); };
  for (const ExtremesRow& row : rows) {
    out.column("vertices").append(row.vertices);
    addEnd(out, "min", row.least, text);
    addEnd(out, "max", row.greatest, text);
  }
  return out.result(nameOf(chosen));
}

// ------------------------------------------------------------ region

struct RegionColumns {
  // Two tables with the same six columns: the region's points and the corners of its hull.
  Columns points, hull;
};

// Both text functions share one template type, so callers must pass two closures of the same
// lambda. Molecules and smiles arrive as ready Python objects because either may be None.
template <typename Point, typename Text>
void addPoint(Columns& out, const Point& p, Text textA, Text textB, const py::object& molecules, const py::object& smiles) {
  out.column("value_a").append(p.a.approximate());
  out.column("value_b").append(p.b.approximate());
  out.column("text_a").append(textA(p.a));
  out.column("text_b").append(textB(p.b));
  out.column("count").append(molecules);
  out.column("smiles").append(smiles);
}

// Sets one member of the axis and leaves the other at its default. Later code tells the kinds
// apart by whether distance is null.
RegionAxis axisOf(const IndexChoice& index) {
  RegionAxis axis;
  if (const auto* distance = std::get_if<const DistanceIndex*>(&index)) axis.distance = *distance;
  else axis.degree = std::get<DegreeIndex>(index);
  return axis;
}

// Each of a and b is a dict with the keys index, alpha and weights. Two degree indices go to
// indexRegion; as soon as one is a distance index, distanceRegion answers for both axes.
py::tuple regionColumns(const py::dict& a, const py::dict& b, py::handle vertices, py::handle thorns, bool examples) {
  const auto choice = [](const py::dict& spec) {
    // A missing key counts as None, so a caller may leave out alpha or weights. Both branches are
    // wrapped as py::object to give the conditional a single type.
    const auto get = [&spec](const char* key) { return spec.contains(key) ? py::object(spec[key]) : py::object(py::none()); };
    return indexArgument(get("index"), get("alpha"), get("weights"));
  };
  const IndexChoice first = choice(a), second = choice(b);
  const ThornSet allowed = thornsArgument(thorns);
  const int v = wholeArgument("vertices", vertices, limits::kFewestVertices, limits::kMostTabledVertices);
  RegionColumns out;
  for (Columns* c : {&out.points, &out.hull})
    for (const char* name : {"value_a", "value_b", "text_a", "text_b", "count", "smiles"}) c->column(name);
  const bool degreeOnly = std::holds_alternative<DegreeIndex>(first) && std::holds_alternative<DegreeIndex>(second);
  if (degreeOnly) {
    RegionRequest request{std::get<DegreeIndex>(first), std::get<DegreeIndex>(second), allowed, v};
    // Points, counts and hull are always requested; only the example molecules depend on the
    // caller.
    request.points = request.counts = request.hull = true;
    request.examples = examples;
    const IndexRegion region = engineCall([&] { return indexRegion(request); });
    if (!region.pointsRefusal.empty()) throw BeyondReachError(region.pointsRefusal);
    const auto text = [](const RadicalSum& x) { return x.decimal(kDigits); };
    const auto smiles = [](const RegionPoint& p) { return p.example ? py::object(py::str(rdkitStyleCanonicalSmiles(*p.example))) : py::object(py::none()); };
    // The count is optional in a region point, and an absent one becomes None rather than zero.
    const auto count = [](const RegionPoint& p) { return p.molecules ? py::object(pythonInt(*p.molecules)) : py::object(py::none()); };
    for (const RegionPoint& p : region.points) addPoint(out.points, p, text, text, count(p), smiles(p));
    for (const RegionPoint& p : region.hull) addPoint(out.hull, p, text, text, count(p), smiles(p));
  } else {
    const RegionAxis axisA = axisOf(first), axisB = axisOf(second);
    const DistanceRegion region = engineCall([&] { return distanceRegion(axisA, axisB, allowed, v); });
    if (!region.refusal.empty()) throw BeyondReachError(region.refusal);
    // Returns the same closure type for either axis, differing only in the captured flag, which is
    // what lets addPoint take both as one Text type. In a mixed region the degree axis also
    // arrives as a SquareRootSum but keeps the plain decimal notation.
    const auto textOn = [](const RegionAxis& axis) {
      return [distance = axis.distance != nullptr](const SquareRootSum& x) {
        return distance ? distanceValueCsv(x, kDigits) : x.decimal(kDigits);
      };
    };
    const auto textA = textOn(axisA), textB = textOn(axisB);
    for (const DistanceRegionPoint& p : region.points)
      addPoint(out.points, p, textA, textB, pythonInt(p.molecules),
               examples ? py::object(py::str(rdkitStyleCanonicalSmiles(p.example))) : py::object(py::none()));
    // Hull corners carry their SMILES here whatever the examples flag says; the flag governs only
    // the points.
    for (const DistanceRegionPoint& p : region.hull)
      addPoint(out.hull, p, textA, textB, pythonInt(p.molecules), py::str(rdkitStyleCanonicalSmiles(p.example)));
  }
  return py::make_tuple(out.points.columns, out.hull.columns, nameOf(first), nameOf(second));
}

// The polytope of edge-type vectors as typed rows: (dimension, equalities
// [(coefficients, bound)], facets [(coefficients, bound, corners)], corners
// [(m, count, smiles)]), whole numbers as Python ints of any size.
py::tuple polytopeRows(py::handle vertices, py::handle thorns) {
  const int v = wholeArgument("vertices", vertices, limits::kFewestVertices, limits::kMostTabledVertices);
  const ThornSet allowed = thornsArgument(thorns);
  // Holds the shared pointer so that the polytope outlives the engine call and can be read by
  // reference below.
  struct Rows {
    std::shared_ptr<const EdgePolytope> polytope;
    std::vector<std::string> smiles;
  };
  // The SMILES are worked out inside the engine call, as C++ strings, and kept in corner order so
  // that rows.smiles[i] belongs to corners[i].
  const Rows rows = engineCall([&] {
    Rows out{edgePolytope(v, allowed), {}};
    for (const PolytopeCorner& c : out.polytope->corners) out.smiles.push_back(rdkitStyleCanonicalSmiles(c.example));
    return out;
  });
  const auto coefficients = [](const EdgeRelation& r) {
    py::list out;
    for (const BigInt& c : r.coefficients) out.append(pythonInt(c));
    return out;
  };
  const EdgePolytope& p = *rows.polytope;
  py::list equalities, facets, corners;
  // Equalities are pairs, while facets carry a third item, their corners, so the two lists can't
  // be unpacked alike.
  for (const EdgeRelation& e : p.equalities) equalities.append(py::make_tuple(coefficients(e), pythonInt(e.bound)));
  for (const EdgeRelation& f : p.facets)
    facets.append(py::make_tuple(coefficients(f), pythonInt(f.bound), py::cast(f.corners)));
  for (std::size_t i = 0; i < p.corners.size(); ++i)
    corners.append(py::make_tuple(py::cast(p.corners[i].edges), pythonInt(p.corners[i].molecules), rows.smiles[i]));
  return py::make_tuple(p.dimension, equalities, facets, corners);
}

// Every index a question can name, from the index tables themselves:
// (word, name, formula, kind, takes_alpha).
py::list indexRows() {
  // Degree presets come first, then distance indices. The latter are always marked as taking no
  // alpha.
  py::list rows;
  for (const IndexPreset& p : indexPresets())
    rows.append(py::make_tuple(std::string(p.word), std::string(p.name), std::string(p.formula), "degree", p.takesAlpha));
  for (const DistanceIndex& d : distanceIndices())
    rows.append(py::make_tuple(std::string(d.word), std::string(d.name), std::string(d.formula), "distance", false));
  return rows;
}

}  // namespace

// No argument has a default here, so Python must pass each one, giving None for an alpha or
// weights it does not use.
void bindTables(py::module_& m) {
  m.def("spectrum_columns", &spectrumColumns, py::arg("index"), py::arg("alpha"), py::arg("weights"),
        py::arg("vertices"), py::arg("thorns"), py::arg("counts"));
  m.def("extremes_columns", &extremesColumns, py::arg("index"), py::arg("alpha"), py::arg("weights"),
        py::arg("vertices"), py::arg("thorns"));
  m.def("region_columns", &regionColumns, py::arg("a"), py::arg("b"), py::arg("vertices"), py::arg("thorns"),
        py::arg("examples"));
  m.def("polytope_rows", &polytopeRows, py::arg("vertices"), py::arg("thorns"));
  m.def("index_rows", &indexRows);
}

}  // namespace thornring::python
