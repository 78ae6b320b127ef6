// The one answer record as a Python object: the verdict, a checked example,
// the reasons and nearest values of a no, suggestions as questions, and the
// count when asked for. Also the count and the questions' front door.
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "molecule/canonical_smiles.h"
#include "engine/index/questions.h"
#include "bindings.h"

namespace thornring::python {

namespace {

// The question is the caller's own Python object, kept rather than copied:
// a question of many conditions is costly to copy.
struct AnswerHandle {
  // A counted reference, so the Python question lives at least as long as the answer, and
  // answer.question gives back the very object the caller passed.
  py::object question;
  Answer answer;
};

// Holds its own strings, value and molecule, filled by nearestOf, so a Nearest stays usable in
// Python after the Answer it came from is gone.
struct NearestHandle {
  std::string index, name;
  bool below = true;
  double value = 0;
  std::string text;
  MoleculeHandle molecule;
};

// The words are what Python callers compare against, and answerRepr prints them too. The switch
// has no default; the empty string after it is reached only by a value outside the three verdicts.
std::string verdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Yes: return "yes";
    case Verdict::No: return "no";
    case Verdict::Undecided: return "undecided";
  }
  return "";
}

AnswerHandle answerOf(const py::object& question, bool count, bool explain) {
  // A reference into the Python object, not a copy; it stays valid through the call because the
  // caller's object is held by the question parameter. An argument of another type makes the cast
  // throw.
  const IndexQuestion& asked = question.cast<const IndexQuestion&>();
  // An example is requested whatever the caller chose; only the explanation and the count are
  // optional.
  return {question, engineCall([&] { return answer(asked, {.example = true, .explain = explain, .count = count}); })};
}

py::int_ countOf(const IndexQuestion& question) {
  const CountResult result = engineCall([&] { return countMolecules(question); });
  // A count that cannot be given is an exception here, with the refusal as its message, whereas an
  // Answer reports the same case as count None and a text in count_refusal.
  if (!result.count) throw BeyondReachError(result.refusal);
  return pythonInt(*result.count);
}

// None whenever the answer carries no example, whatever the verdict; otherwise the example is
// copied into a handle of its own.
py::object exampleOf(const AnswerHandle& a) {
  if (!a.answer.example) return py::none();
  return py::cast(MoleculeHandle{*a.answer.example, {}, {}});
}

// (what changed, the question answering yes), the window's own form kept
// so that it reads as the window's question.
std::vector<std::pair<std::string, IndexQuestion>> suggestionsOf(const AnswerHandle& a) {
  std::vector<std::pair<std::string, IndexQuestion>> out;
  for (const Suggestion& s : a.answer.suggestions) {
    // Copied so that setting the form leaves the stored answer untouched and the caller gets a
    // question of their own.
    IndexQuestion question = s.question;
    // The form is put back only if the suggestion has one and the question has no distance
    // conditions; otherwise the question goes out as the suggestion holds it.
    if (s.form && question.distanceConditions.empty()) question.form = s.form;
    out.emplace_back(s.label, std::move(question));
  }
  return out;
}

// Calls each value's accessors once and stores the results, keeping the order in which the answer
// lists them.
std::vector<NearestHandle> nearestOf(const AnswerHandle& a) {
  std::vector<NearestHandle> out;
  for (const NearestValue& n : a.answer.nearest)
    out.push_back({n.word(), n.name(), n.below, n.approximate(), n.text(), MoleculeHandle{n.molecule, {}, {}}});
  return out;
}

py::object countField(const AnswerHandle& a) {
  // Two levels can be empty: the outer when the answer holds no count result, the inner when the
  // result holds a refusal instead of a number. Both read as None here, and countRefusal tells
  // them apart.
  if (!a.answer.count || !a.answer.count->count) return py::none();
  return pythonInt(*a.answer.count->count);
}

py::object countRefusal(const AnswerHandle& a) {
  // Text only when there is a count result without a number; None both when there is no result and
  // when the count succeeded.
  if (!a.answer.count || a.answer.count->count) return py::none();
  return py::str(a.answer.count->refusal);
}

py::object exists(const AnswerHandle& a) {
  // Tested first so that an undecided search reads as None and cannot be mistaken for a no.
  if (a.answer.verdict == Verdict::Undecided) return py::none();
  return py::bool_(a.answer.exists());
}

std::string answerRepr(const AnswerHandle& a) {
  // The verdict word is followed by the best evidence at hand: the example, else the reason for
  // being undecided, else how much explanation there is, as in "<thornring.Answer no: 2 reason(s),
  // 1 suggestion(s)>". A count is added only if a number was obtained.
  std::string text = "<thornring.Answer " + verdictWord(a.answer.verdict) + ": ";
  if (a.answer.example) text += "example " + rdkitStyleCanonicalSmiles(*a.answer.example);
  else if (a.answer.verdict == Verdict::Undecided) text += a.answer.undecided;
  else
    text += std::to_string(a.answer.reasons.size()) + " reason(s), " + std::to_string(a.answer.suggestions.size()) +
            " suggestion(s)";
  if (a.answer.count && a.answer.count->count) text += ", " + a.answer.count->count->str() + " molecule(s)";
  return text + ">";
}

}  // namespace

// Registers the two result classes and the functions that ask. Nearest comes before Answer, whose
// nearest property hands out lists of it. The lists are converted from C++ vectors by
// pybind11/stl.h at each access, so changing one in Python does not change the answer.
void bindAnswer(py::module_& m) {
  py::class_<NearestHandle>(m, "Nearest", "A value attainable beside a condition's range, with a molecule taking it.")
      .def_readonly("index", &NearestHandle::index, "The condition's word: \"sombor\", \"n3\", \"wiener\".")
      .def_readonly("name", &NearestHandle::name, "The index's name: \"Sombor index\".")
      .def_readonly("below", &NearestHandle::below, "Below the range, else above it.")
      .def_property_readonly("side", [](const NearestHandle& n) { return std::string(n.below ? "below" : "above"); })
      .def_readonly("value", &NearestHandle::value, "The value in floating point.")
      .def_readonly("text", &NearestHandle::text, "The value as the values tables write it.")
      .def_readonly("molecule", &NearestHandle::molecule, "A molecule taking it, checked.")
      .def("__repr__", [](const NearestHandle& n) {
        // Shows the side as a word and the value as its table text, then the molecule that takes
        // it.
        return "<thornring.Nearest " + n.index + " " + (n.below ? "below" : "above") + " " + n.text + ": " +
               n.molecule.canonical() + ">";
      });

  py::class_<AnswerHandle>(m, "Answer", "The verdict and its evidence.")
      .def_readonly("question", &AnswerHandle::question, "The question answered.")
      .def_property_readonly("verdict", [](const AnswerHandle& a) { return verdictWord(a.answer.verdict); },
                             "\"yes\", \"no\" or \"undecided\" (a search ran out of its budget).")
      .def_property_readonly("text", [](const AnswerHandle& a) { return std::string(a.answer.text()); },
                             "\"Yes, there is.\", \"No, there is not\", or why there is no verdict.")
      .def_property_readonly("exists", &exists, "True, False, or None when undecided.")
      .def("__bool__", [](const AnswerHandle& a) { return a.answer.exists(); })
      .def_property_readonly("example", &exampleOf, "A molecule answering the question, checked from its own graph; None with a no.")
      .def_property_readonly("reasons", [](const AnswerHandle& a) { return a.answer.reasons; },
                             "Why there is no such molecule, in sentences.")
      .def_property_readonly("suggestions", &suggestionsOf,
                             "(what changed, a question near this one that answers yes), each checked.")
      .def_property_readonly("nearest", &nearestOf, "The attainable values nearest the failing conditions.")
      .def_property_readonly("count", &countField, "How many molecules answer, when asked for with count=True.")
      .def_property_readonly("count_refusal", &countRefusal, "Why the count asked for could not be given exactly.")
      .def("__repr__", &answerRepr);

  // By default a no is explained and nothing is counted; count=True is needed before the count or
  // count_refusal property can hold anything.
  m.def("answer", &answerOf, py::arg("question"), py::arg("count") = false, py::arg("explain") = true);
  m.def("count", &countOf, py::arg("question"));
}

}  // namespace thornring::python
