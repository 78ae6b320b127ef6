#pragma once
// What the front door gives back for any question: the one answer record
// every front end renders (the command line's text, CSV and JSON, the
// window's evidence strip, the Python module).

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/question.h"
#include "count/question_count.h"
#include "engine/joint_question.h"
#include "molecule/molecule.h"

namespace thornring {

inline constexpr std::string_view kYesText = "Yes, there is.";
inline constexpr std::string_view kNoText = "No, there is not";

enum class Verdict {
  Yes,
  No,
  // No verdict: a search ran out of its budget, or the exact arithmetic
  // would take too long; `Answer::undecided` says why.
  Undecided,
};

// A question near a "no" that answers yes, with a short label saying what
// changed ("m33 = 1", "Randic 4.90", "allow Ethyl-thorn").
struct Suggestion {
  std::string label;
  IndexQuestion question;
  // The window's own question it is, when the question asked was one:
  // the window sets its controls from it.
  std::optional<Question> form;
};

// A value attainable beside a condition's range, with a molecule taking it.
struct NearestValue {
  // The condition's index: degree-based (or a quantity), or distance-based.
  std::variant<DegreeIndex, const DistanceIndex*> index;
  bool below = true;  // below the range, else above it
  std::variant<RadicalSum, SquareRootSum> value;
  Molecule molecule;

  // The condition's word as the command line names it: "sombor", "n3",
  // "weights", "wiener".
  std::string word() const;
  // The index's name: "Sombor index", "n3", "Wiener index".
  std::string name() const;
  // The value as the values tables write it, `digits` decimals where it is not whole.
  std::string text(int digits = 6) const;
  // In floating point, for plots and Python.
  double approximate() const;
};

struct Answer {
  Verdict verdict = Verdict::No;
  // A molecule that answers the question, verified against it from its own
  // graph; only ever set with a yes.
  std::optional<Molecule> example;
  // Plain sentences a chemist reads: why there is no such molecule (with a
  // no), or a defect that kept a yes from its checked example.
  std::vector<std::string> reasons;
  // With a no: the nearest attainable values of the failing conditions.
  std::vector<NearestValue> nearest;
  // With a no: questions near this one that answer yes, each checked.
  std::vector<Suggestion> suggestions;
  // Undecided: why there is no verdict.
  std::string undecided;
  // How many molecules answer, exactly or refused in words; when asked for.
  std::optional<CountResult> count;

  bool exists() const { return verdict == Verdict::Yes; }
  // "Yes, there is.", "No, there is not", or the undecided sentence.
  std::string_view text() const;
};

// What the front door works out beside the verdict.
struct AnswerOptions {
  bool example = true;  // a checked molecule with a yes
  bool explain = true;  // reasons, nearest values and suggestions with a no
  bool count = false;   // the number of molecules answering
};

}  // namespace thornring
