#pragma once
// What the module's parts share: the engine run without the GIL and
// stoppable by Ctrl+C, Python's values read as the engine's (exactly), and
// the molecule as Python holds it.

#include <pybind11/pybind11.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/radical.h"
#include "core/stop_request.h"
#include "count/big_count.h"
#include "engine/joint_question.h"
#include "molecule/molecule.h"

namespace thornring::python {

namespace py = pybind11;

// The engine's refusal of work beyond exact counting or listing, raised as
// the module's own exception.
struct BeyondReachError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Asked by the engine now and then on the thread that called in: Python
// notes a Ctrl+C in a flag that only a holder of the GIL may read.
bool pythonWantsStop();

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

// ------------------------------------------------------------ values in

// A whole number from low to high: a Python int (not a bool) or its digits
// as text. TypeError for another type, ValueError beyond the range.
int wholeArgument(std::string_view field, py::handle value, int low, int high);

// A Python number exactly: an int, a fractions.Fraction, a decimal.Decimal,
// or a float as the shortest decimal that reads back as it (9.57, not the
// binary fraction nearest it). None for anything else (bool included).
std::optional<Rational> exactNumber(py::handle value);

// A value as its field's notation writes it: text as it is, a number in
// its shortest exact form ("23", "9.57", "571/6"). TypeError for another type.
std::string valueText(std::string_view field, py::handle value);

// None (no kind), a word list as --thorns takes it ("methyl,ethyl", "all"),
// or a list, tuple or set of thorn names and numbers 1 … 8.
ThornSet thornsArgument(py::handle thorns);

// A number of vertices (an int), a Python range of them (step 1) or "A..B",
// within 3 … 101.
std::pair<int, int> sizesArgument(std::string_view field, py::handle value);

// The same as text: "12", "12..14".
std::string sizesText(std::string_view field, py::handle value);

// Any index of the table, degree- or distance-based: a word (with alpha for
// the general Randic index) or ten weights w11 … w44.
using IndexChoice = std::variant<DegreeIndex, const DistanceIndex*>;
IndexChoice indexArgument(py::handle index, py::handle alpha, py::handle weights);

// ------------------------------------------------------------ values out

// A whole number of any size as a Python int.
py::int_ pythonInt(const BigInt& value);

// The words --thorns takes for the allowed kinds ("methyl,ethyl", "all", "none").
std::string thornsText(const ThornSet& thorns);

// The molecule as Python holds it: with its canonical SMILES (RDKit's
// text), worked out once when first asked for, and the name a SMILES line gave it.
struct MoleculeHandle {
  Molecule molecule;
  std::string name;
  mutable std::string smiles;

  const std::string& canonical() const;
};

// ------------------------------------------------------------ the parts

void bindQuestion(py::module_& m);
void bindMolecule(py::module_& m);
void bindAnswer(py::module_& m);
void bindTables(py::module_& m);

}  // namespace thornring::python
