// The engine for Python: the command line's words in, plain Python values
// out. Questions are parsed by the command line's own parsers, so a bad word
// gets the command line's message; the engine runs with the GIL released and
// stops at Ctrl+C.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chem/list_formats.h"
#include "chem/molecule_reader.h"
#include "chem/rdkit_adapter.h"
#include "cli/answer_words.h"
#include "cli/ask.h"
#include "cli/count_words.h"
#include "cli/describe.h"
#include "cli/index_words.h"
#include "cli/question_words.h"
#include "core/errors.h"
#include "core/shown_text.h"
#include "core/stop_request.h"
#include "engine/count.h"
#include "engine/dispatch.h"
#include "engine/index_questions.h"
#include "engine/polytope.h"
#include "molecule/value_table.h"

namespace py = pybind11;

namespace thornring::python {
namespace {

using Words = std::vector<std::string>;

// Asked by the engine now and then on the thread that called in: Python
// notes a Ctrl+C in a flag that only a holder of the GIL may read.
bool pythonWantsStop() {
  const py::gil_scoped_acquire gil;
  return PyErr_CheckSignals() != 0;
}

// Runs `work` without the GIL, stoppable by Ctrl+C: Interrupted becomes the
// KeyboardInterrupt Python has already set.
template <typename Work>
auto engineCall(Work&& work) {
  try {
    const py::gil_scoped_release release;
    const StopCheckScope stoppable(&pythonWantsStop);
    return work();
  } catch (const Interrupted&) {
    if (!PyErr_Occurred()) PyErr_SetNone(PyExc_KeyboardInterrupt);
    throw py::error_already_set();
  }
}

bool isIndexWords(const Words& words) { return cli::isIndexQuestion(words); }

// "edge-index", "range", ...: the question's kind, once its words parse.
// The command line's other words (region, spectrum, describe, ...) are no
// question a Question holds: said so, not listed among the questions.
std::string checkedKind(const Words& words) {
  if (words.empty()) throw InputError("a question is missing");
  const std::string& kind = words.front();
  if (kind != "edge-index" && kind != "edge-types" && kind != "vertex-degree" && !isIndexWords(words))
    throw InputError("question: '" + shownInput(kind) +
                     "' is not a question a Question holds (use edge-index, edge-types, vertex-degree, range or "
                     "all-of; spectrum(), extremes() and describe() are functions of their own, region is thornring-ask's)");
  if (isIndexWords(words)) cli::parseIndexQuestion(words);
  else cli::parseQuestion(words);
  return kind;
}

struct Suggestion {
  std::string label;
  Words words;
};

struct Nearest {
  std::string index;
  bool below;
  std::string value;
  std::string smiles;
};

struct AnswerData {
  std::string verdict;  // "yes", "no", "undecided"
  std::string text;     // "Yes, there is.", "No, there is not", or why undecided
  std::optional<std::string> example;
  std::vector<std::string> reasons;
  std::vector<Suggestion> suggestions;
  std::vector<Nearest> nearest;
};

AnswerData answerData(const IndexQuestion& question) {
  const Answer answer = thornring::answer(question);
  AnswerData data;
  switch (answer.verdict) {
    case Verdict::Yes: data.verdict = "yes"; break;
    case Verdict::No: data.verdict = "no"; break;
    case Verdict::Undecided: data.verdict = "undecided"; break;
  }
  data.text = std::string(answer.text());
  if (answer.example) data.example = canonicalSmiles(*answer.example);
  data.reasons = answer.reasons;
  for (const thornring::Suggestion& s : answer.suggestions)
    data.suggestions.push_back({s.label, cli::splitWords(cli::suggestionWords(s))});
  for (const NearestValue& n : answer.nearest)
    data.nearest.push_back({n.word(), n.below, n.text(), canonicalSmiles(n.molecule)});
  return data;
}

py::dict answerOf(const Words& words) {
  const IndexQuestion question = cli::parseAnyQuestion(words);
  const AnswerData data = engineCall([&] { return answerData(question); });
  py::dict result;
  result["verdict"] = data.verdict;
  result["text"] = data.text;
  result["example"] = data.example ? py::object(py::str(*data.example)) : py::object(py::none());
  result["reasons"] = data.reasons;
  py::list suggestions;
  for (const Suggestion& s : data.suggestions) suggestions.append(py::make_tuple(s.label, s.words));
  result["suggestions"] = suggestions;
  py::list nearest;
  for (const Nearest& n : data.nearest) {
    py::dict item;
    item["index"] = n.index;
    item["side"] = n.below ? "below" : "above";
    item["value"] = n.value;
    item["smiles"] = n.smiles;
    nearest.append(item);
  }
  result["nearest"] = nearest;
  return result;
}

// The exact count as digits, or the refusal's sentence (raised by the caller).
std::pair<std::string, std::string> countOf(const Words& words) {
  const IndexQuestion question = cli::parseAnyQuestion(words);
  const CountResult result = engineCall([&] { return countMolecules(question); });
  return {result.count ? result.count->str() : std::string(), result.refusal};
}

// A value of the values table as Python has it: whole numbers and decimals
// as numbers, the window's own notations ("2+7/144", "4.90") as text.
py::object pythonValue(const MoleculeValue& value) {
  if (!value.number) return py::str(value.text);
  if (value.text.find('.') != std::string::npos) return py::float_(std::stod(value.text));
  return py::int_(std::stoll(value.text));
}

py::dict valuesOf(const Molecule& molecule, const std::string& smiles) {
  py::dict row;
  row["smiles"] = smiles;
  for (const MoleculeValue& value : moleculeValues(molecule)) row[py::str(std::string(value.key))] = pythonValue(value);
  return row;
}

// Molecules one at a time, each found with the GIL released: a list of any
// length streams, and Ctrl+C stops it between molecules or inside a search.
class MoleculeStream {
 public:
  MoleculeStream(const Words& words, std::optional<std::size_t> sample, std::uint64_t seed, bool values, bool graph6)
      : values_(values), graph6_(graph6) {
    const IndexQuestion question = cli::parseAnyQuestion(words);
    source_ = sample ? sampleSource(question, seed) : moleculeSource(question);
    left_ = sample;
  }

  py::object next() {
    if (left_ && *left_ == 0) throw py::stop_iteration();
    // list(stream) runs no Python between molecules: a Ctrl+C is noticed here.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    std::optional<std::pair<Molecule, std::string>> found = engineCall([&]() -> std::optional<std::pair<Molecule, std::string>> {
      std::optional<Molecule> molecule = source_->next();
      if (!molecule) return std::nullopt;
      // graph6 skips RDKit's canonical SMILES, most of the time per molecule.
      std::string smiles = graph6_ ? thornring::graph6(*molecule) : canonicalSmiles(*molecule);
      return std::make_pair(std::move(*molecule), std::move(smiles));
    });
    if (!found) {
      if (!source_->refusal().empty()) throw BeyondReachError(source_->refusal());
      if (source_->stoppedEarly()) stoppedEarly_ = true;
      throw py::stop_iteration();
    }
    if (left_) --*left_;
    return values_ ? py::object(valuesOf(found->first, found->second)) : py::object(py::str(found->second));
  }

  bool stoppedEarly() const { return stoppedEarly_; }

  // The engine's refusal, raised as the module's own exception.
  struct BeyondReachError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

 private:
  std::unique_ptr<MoleculeSource> source_;
  std::optional<std::size_t> left_;
  bool values_, graph6_;
  bool stoppedEarly_ = false;
};

// describe's values of a molecule given as a SMILES or a molfile, as the
// JSON object describe --format json prints.
// The text without the blanks and line breaks that end it.
std::string_view withoutLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// A SMILES ended by a line break, as read from a file, is still a SMILES.
std::string describedJson(const std::string& text) {
  return engineCall([&] {
    const std::string_view smiles = withoutLineEnd(text);
    const bool molfile = smiles.find('\n') != std::string_view::npos;
    std::string name;
    const Molecule molecule = molfile ? readMolfile(text) : readSmiles(smiles, &name);
    return cli::describedText(molecule, cli::DescribeFormat::Json, name);
  });
}

// Any command line's answer (spectrum, extremes, region): its status and text.
std::pair<std::string, std::string> commandLine(const Words& words) {
  const cli::LineResult result = engineCall([&] { return cli::answerWords(words); });
  const char* status = result.status == cli::LineStatus::Answered ? "answered"
                       : result.status == cli::LineStatus::BadInput ? "bad input"
                                                                    : "no answer";
  return {status, result.text};
}

// The polytope of edge-type vectors as typed rows: (dimension, equalities
// [(coefficients, bound)], facets [(coefficients, bound, corners)], corners
// [(m, count, smiles)]), counts as Python ints of any size.
py::tuple polytopeRows(int vertices, const std::string& thorns) {
  struct Rows {
    std::shared_ptr<const EdgePolytope> polytope;
    std::vector<std::string> smiles;
  };
  const Rows rows = engineCall([&] {
    Rows out{edgePolytope(vertices, cli::parseThorns(thorns)), {}};
    for (const PolytopeCorner& c : out.polytope->corners) out.smiles.push_back(canonicalSmiles(c.example));
    return out;
  });
  const auto whole = [](const BigInt& n) { return py::reinterpret_steal<py::int_>(PyLong_FromString(n.str().c_str(), nullptr, 10)); };
  const auto coefficients = [&](const EdgeRelation& r) {
    py::list out;
    for (const BigInt& c : r.coefficients) out.append(whole(c));
    return out;
  };
  const EdgePolytope& p = *rows.polytope;
  py::list equalities, facets, corners;
  for (const EdgeRelation& e : p.equalities) equalities.append(py::make_tuple(coefficients(e), whole(e.bound)));
  for (const EdgeRelation& f : p.facets) facets.append(py::make_tuple(coefficients(f), whole(f.bound), f.corners));
  for (std::size_t i = 0; i < p.corners.size(); ++i)
    corners.append(py::make_tuple(p.corners[i].edges, whole(p.corners[i].molecules), rows.smiles[i]));
  return py::make_tuple(p.dimension, equalities, facets, corners);
}

std::string molblockOf(const std::string& smiles) {
  return engineCall([&] { return molfile(readSmiles(smiles)); });
}

}  // namespace
}  // namespace thornring::python

PYBIND11_MODULE(_thornring, m) {
  using namespace thornring::python;
  m.doc() = "thornring's engine: exact answers, counts and lists for monocyclic carbon skeletons with thorns";

  static py::exception<MoleculeStream::BeyondReachError> beyondReach(m, "BeyondReach", PyExc_RuntimeError);
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const thornring::InputError& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const MoleculeStream::BeyondReachError& e) {
      beyondReach(e.what());
    }
  });

  m.attr("MOST_MOLECULES") = thornring::cli::kMostMolecules;
  m.attr("MOST_SEED") = thornring::cli::kMostSeed;
  m.def("check", &checkedKind, "The question's kind, once its words parse; ValueError with the message otherwise.");
  m.def("answer", &answerOf, "The verdict with its evidence: example, reasons, suggestions, nearest values.");
  m.def("count", &countOf, "The exact count as digits, or '' and the refusal's sentence.");
  m.def("describe", &describedJson, "describe --format json of a SMILES or a molfile.");
  m.def("command_line", &commandLine, "thornring-ask's answer to the words: (status, text).");
  m.def("polytope_rows", &polytopeRows, py::arg("vertices"), py::arg("thorns"),
        "The polytope of edge-type vectors: (dimension, equalities, facets, corners) as typed rows.");
  m.def("molblock", &molblockOf, "The molfile (with the drawing's coordinates) of a molecule given as SMILES.");
  py::class_<MoleculeStream>(m, "MoleculeStream")
      .def(py::init<const Words&, std::optional<std::size_t>, std::uint64_t, bool, bool>(), py::arg("words"),
           py::arg("sample") = py::none(), py::arg("seed") = 1, py::arg("values") = false, py::arg("graph6") = false)
      .def("__iter__", [](MoleculeStream& self) -> MoleculeStream& { return self; })
      .def("__next__", &MoleculeStream::next)
      .def_property_readonly("stopped_early", &MoleculeStream::stoppedEarly);
}
