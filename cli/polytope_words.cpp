/*
 * Answers one polytope line: polytopeLine() checks the options, gets the polytope from the engine
 * and writes it as text, CSV or JSON. The text and JSON writers here walk the same EdgePolytope
 * and build on small helpers for corner places, lists and relations, while the CSV comes ready
 * from polytopeCsv(). Facets name their corners by place in p.corners, so the corners must be
 * written in that list's own order. The text counts these places from 1, the JSON from 0.
 */
#include "cli/polytope_words.h"

#include "chem/index_tables.h"
#include "chem/rdkit_adapter.h"
#include "cli/json_line.h"
#include "cli/words/options.h"
#include "cli/words/question_words.h"
#include "core/limits.h"
#include "core/shown_text.h"
#include "engine/polytope.h"
#include "molecule/thorns.h"

namespace thornring::cli {

namespace {

enum class PolytopeFormat { Text, Csv, Json };

// Without --format the answer is text. The word is trimmed before it is compared, but the error
// quotes it as it was typed.
PolytopeFormat formatOf(const Options& options) {
  const std::string* word = find(options, "--format");
  if (!word || sameName(trimmed(*word), "text")) return PolytopeFormat::Text;
  if (sameName(trimmed(*word), "csv")) return PolytopeFormat::Csv;
  if (sameName(trimmed(*word), "json")) return PolytopeFormat::Json;
  fail("--format", "unknown format " + inQuotes(*word) + " (use text, csv or json)");
}

// thornWords() gives an empty string when no kind is allowed, which would leave a gap in the
// heading, so "none" stands there instead.
std::string thornsText(const ThornSet& thorns) {
  const std::string words = thornWords(thorns);
  return words.empty() ? "none" : words;
}

// Places in the corners' list, counted from 1 as the text numbers them.
std::string cornerNumbers(const std::vector<std::size_t>& corners) {
  std::string text;
  // The places 0, 2, 5 become "1, 3, 6"; an empty list gives an empty string.
  for (const std::size_t c : corners) text += (text.empty() ? "" : ", ") + std::to_string(c + 1);
  return text;
}

// The heading comes first, then equalities, facets and corners, one a line. Each later line brings
// its own leading newline, so the text ends without one.
std::string polytopeText(const EdgePolytope& p) {
  std::string text = "# " + std::to_string(p.vertices) + " vertices, thorns " + thornsText(p.thorns) + ": " +
                     std::to_string(p.dimension) + (p.dimension == 1 ? " dimension, " : " dimensions, ") +
                     std::to_string(p.corners.size()) + (p.corners.size() == 1 ? " corner, " : " corners, ") +
                     std::to_string(p.facets.size()) + (p.facets.size() == 1 ? " facet" : " facets");
  for (const EdgeRelation& e : p.equalities) text += "\nequality: " + relationText(e, true);
  for (std::size_t i = 0; i < p.facets.size(); ++i)
    text += "\nfacet " + std::to_string(i + 1) + ": " + relationText(p.facets[i], false) + "; corners " +
            cornerNumbers(p.facets[i].corners);
  // The number printed here is what the facet lines above refer to: place i is "corner i + 1" in
  // both.
  for (std::size_t i = 0; i < p.corners.size(); ++i) {
    const PolytopeCorner& c = p.corners[i];
    text += "\ncorner " + std::to_string(i + 1) + ": " + edgeCountsText(c.edges) + " (" + groupedThousands(c.molecules.str()) +
            (c.molecules == 1 ? " molecule, " : " molecules, ") + canonicalSmiles(c.example) + ")";
  }
  return text;
}

// Whatever write returns goes in unquoted, so it must already be valid JSON and a std::string. A
// text longer than the opening bracket means that an item precedes, hence the comma: 3 and 4 give
// "[3, 4]", no items give "[]".
template <typename Items, typename Write>
std::string jsonList(const Items& items, Write write) {
  std::string text = "[";
  for (const auto& item : items) text += (text.size() > 1 ? ", " : "") + write(item);
  return text + "]";
}

// Only a facet gets the "corners" key; an equality is written with its coefficients and bound
// alone.
std::string jsonRelation(const EdgeRelation& r, bool facet) {
  JsonLine json;
  json.addJson("coefficients", jsonList(r.coefficients, [](const BigInt& c) { return c.str(); }));
  json.addJson("bound", r.bound.str());
  if (facet) json.addJson("corners", jsonList(r.corners, [](std::size_t c) { return std::to_string(c); }));
  return json.text();
}

// Counts are whole JSON numbers of any length; a facet's corners are places
// in "corners", counted from 0.
std::string polytopeJson(const EdgePolytope& p) {
  JsonLine json;
  json.addJson("vertices", std::to_string(p.vertices));
  // The views point at the catalogue's own words, so nothing is copied. With no kind allowed the
  // list is "[]", where the text says "none".
  std::vector<std::string_view> kinds;
  for (const ThornKind& kind : kThornCatalogue)
    if (p.thorns.flag(kind.number) == 1) kinds.push_back(kind.word);
  json.addJson("thorns", jsonList(kinds, [](std::string_view w) { return jsonString(w); }));
  json.addJson("dimension", std::to_string(p.dimension));
  json.addJson("equalities", jsonList(p.equalities, [](const EdgeRelation& e) { return jsonRelation(e, false); }));
  json.addJson("facets", jsonList(p.facets, [](const EdgeRelation& f) { return jsonRelation(f, true); }));
  json.addJson("corners", jsonList(p.corners, [](const PolytopeCorner& c) {
                 JsonLine corner;
                 corner.addJson("m", jsonList(c.edges, [](int m) { return std::to_string(m); }));
                 corner.addJson("count", c.molecules.str());
                 corner.add("smiles", canonicalSmiles(c.example));
                 return corner.text();
               }));
  return json.text();
}

}  // namespace

// Options are all read and checked before the polytope is asked for, so a mistyped format or a
// vertex count out of range costs no computation.
LineResult polytopeLine(const std::vector<std::string>& words) {
  const Options options = readOptions(words, "polytope", {"--vertices", "--thorns", "--format"});
  const int vertices = parseWhole("--vertices", require(options, "--vertices"), limits::kFewestVertices,
                                  limits::kMostTabledVertices);
  const ThornSet thorns = thornsOf(options);
  const PolytopeFormat format = formatOf(options);
  // Shared, because result.json below keeps its own pointer and may be called after this function
  // has returned; the JSON for a batch is built only at that call.
  const std::shared_ptr<const EdgePolytope> polytope = edgePolytope(vertices, thorns);
  LineResult result{LineStatus::Answered, format == PolytopeFormat::Csv    ? polytopeCsv(*polytope)
                                          : format == PolytopeFormat::Json ? polytopeJson(*polytope)
                                                                           : polytopeText(*polytope)};
  // A JSON batch takes the object, whatever format the line named.
  result.json = [polytope] { return polytopeJson(*polytope); };
  return result;
}

}  // namespace thornring::cli
