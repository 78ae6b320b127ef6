// Python's values read as the engine's, exactly, with messages naming the
// argument; and the engine's values handed back to Python.
#include <pybind11/stl.h>

#include <string>

#include "cli/words/index_question_words.h"
#include "cli/words/options.h"
#include "cli/words/question_words.h"
#include "core/errors.h"
#include "core/limits.h"
#include "molecule/degree_index.h"
#include "molecule/thorns.h"
#include "bindings.h"

namespace thornring::python {

namespace {

std::string typeName(py::handle value) { return py::str(py::type::handle_of(value).attr("__name__")); }

// "not float", or "not True" for a bool, which Python would take for a number.
std::string notThis(py::handle value) {
  if (py::isinstance<py::bool_>(value)) return "not " + std::string(py::repr(value));
  return "not " + typeName(value);
}

// Needs a Python int. One that fits a long long is converted directly; a larger one sets overflow
// to 1 or -1 and goes through its decimal text instead, so no digit is lost.
BigInt bigIntOf(py::handle integer) {
  int overflow = 0;
  const long long small = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
  if (overflow == 0) return BigInt(small);
  return BigInt(std::string(py::str(integer)));
}

// The two-argument isinstance wants a Python type object, so range is fetched from builtins.
bool isRange(py::handle value) { return py::isinstance(value, py::module_::import("builtins").attr("range")); }

// range(a, b) as "a..b-1": the sizes it holds.
std::string rangeText(std::string_view field, py::handle value) {
  const long long start = value.attr("start").cast<long long>(), stop = value.attr("stop").cast<long long>();
  // Tested before emptiness, so that range(7, 3, -1) is refused for its step and not as holding no
  // number.
  if (value.attr("step").cast<long long>() != 1) throw py::value_error(std::string(field) + ": a range of step 1 is taken");
  // Without this, range(5, 5) would come out as the backward text "5..4".
  if (stop <= start) throw py::value_error(std::string(field) + ": " + std::string(py::repr(value)) + " holds no number");
  return std::to_string(start) + ".." + std::to_string(stop - 1);
}

constexpr std::string_view kThornsTake =
    "a word list such as \"methyl,ethyl\" or \"all\", or a list of thorn names or numbers 1 ... 8";
constexpr std::string_view kWeightsTake = "ten numbers w11 ... w44, as a list or as text \"w11,w12,...,w44\"";

// The command line's reading of an argument, its message naming the
// argument as Python calls it: "thorns: …" rather than "--thorns: …".
template <typename Read>
auto asArgument(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const InputError& e) {
    // A view into the exception's own message, good only inside this handler; the new error below
    // gets its own copy.
    const std::string_view message = e.what();
    // Messages without the dashes are passed on as the same exception object; only "--" at the
    // very start is cut.
    if (!message.starts_with("--")) throw;
    throw InputError(std::string(message.substr(2)));
  }
}

// Strings, dicts and generators are not counted in. Sets are, so this suits only arguments whose
// order does not matter.
bool isCollection(py::handle value) {
  return py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value) || py::isinstance<py::set>(value) ||
         py::isinstance<py::frozenset>(value);
}

}  // namespace

bool pythonWantsStop() {
  // PyErr_CheckSignals needs the interpreter lock, which long engine work may have given up; the
  // lock is held only until the return.
  const py::gil_scoped_acquire gil;
  // A nonzero result means a signal handler raised, as Ctrl-C does with KeyboardInterrupt. The
  // Python exception stays set, so the caller has to hand it on. Python runs handlers in its main
  // thread only; elsewhere this gives false.
  return PyErr_CheckSignals() != 0;
}

int wholeArgument(std::string_view field, py::handle value, int low, int high) {
  const std::string takes = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // Text goes to the command line's parser, so "5" and 5 are held to the same limits.
  if (py::isinstance<py::str>(value)) return cli::parseWhole(field, value.cast<std::string>(), low, high);
  // bool is a subclass of int in Python, so True would otherwise pass as 1.
  if (py::isinstance<py::bool_>(value) || !py::isinstance<py::int_>(value))
    throw py::type_error(std::string(field) + ": expected " + takes + ", " + notThis(value));
  // Compared at full width before narrowing: 2**40 is reported with its own digits instead of
  // wrapping to some int within the limits. After the check the value lies between two ints, so
  // the conversion below fits.
  const BigInt whole = bigIntOf(value);
  if (whole < low || whole > high)
    throw InputError(std::string(field) + ": " + whole.str() + " is out of range " + std::to_string(low) + " … " +
                     std::to_string(high));
  return whole.convert_to<int>();
}

// An empty result means the value is no number at all, and the caller words that error with its
// field name; infinities and NaN throw instead.
std::optional<Rational> exactNumber(py::handle value) {
  if (py::isinstance<py::bool_>(value)) return std::nullopt;
  if (py::isinstance<py::int_>(value)) return Rational(bigIntOf(value));
  py::object fraction;
  const py::module_ fractions = py::module_::import("fractions");
  if (py::isinstance<py::float_>(value)) {
    const double x = value.cast<double>();
    if (!std::isfinite(x)) throw py::value_error(std::string(py::repr(value)) + " is not a number the engine takes");
    // 0.1 has the repr "0.1" and so becomes 1/10, not the binary fraction with denominator 2^55
    // that the double really stores.
    fraction = fractions.attr("Fraction")(py::repr(value));  // the shortest decimal, exactly
  } else if (py::isinstance(value, fractions.attr("Fraction")) ||
             py::isinstance(value, py::module_::import("decimal").attr("Decimal"))) {
    // Fraction takes a Decimal exactly, and itself raises for a Decimal that is infinite or NaN.
    fraction = fractions.attr("Fraction")(value);
  } else {
    return std::nullopt;
  }
  // A Fraction keeps its denominator positive, so this never divides by zero.
  return Rational(bigIntOf(fraction.attr("numerator"))) / Rational(bigIntOf(fraction.attr("denominator")));
}

// Text is passed on unread, to be judged by the parser that receives it; numbers are first made
// exact.
std::string valueText(std::string_view field, py::handle value) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (const std::optional<Rational> number = exactNumber(value)) return rationalWords(*number);
  throw py::type_error(std::string(field) + ": expected a number or text, " + notThis(value));
}

ThornSet thornsArgument(py::handle thorns) {
  if (thorns.is_none()) return ThornSet::none();
  if (py::isinstance<py::str>(thorns)) return asArgument([&] { return cli::parseThorns(thorns.cast<std::string>()); });
  if (!isCollection(thorns))
    throw py::type_error("thorns: expected " + std::string(kThornsTake) + ", " + notThis(thorns));
  // The items are joined into the text form, so [1, "ethyl"] is parsed as "1,ethyl" and names and
  // numbers may be mixed.
  std::string list;
  for (const py::handle item : thorns) {
    if (py::isinstance<py::bool_>(item) || !(py::isinstance<py::str>(item) || py::isinstance<py::int_>(item)))
      throw py::type_error("thorns: expected " + std::string(kThornsTake) + "; " + std::string(py::repr(item)) +
                           " is neither a name nor a number");
    list += (list.empty() ? "" : ",") + std::string(py::str(item));
  }
  // An empty collection means no thorns, as None does, and never reaches the parser.
  return list.empty() ? ThornSet::none() : asArgument([&] { return cli::parseThorns(list); });
}

// A single number is checked against the limits here. A range is checked only for its step and for
// holding something; its ends are left to whoever parses the text.
std::string sizesText(std::string_view field, py::handle value) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (isRange(value)) return rangeText(field, value);
  return std::to_string(wholeArgument(field, value, limits::kFewestVertices, limits::kMostTabledVertices));
}

std::pair<int, int> sizesArgument(std::string_view field, py::handle value) {
  return cli::parseVertices(field, sizesText(field, value));
}

// Fills in the options a command line would have given and lets the same parsers read them, so
// both ways in share their rules.
IndexChoice indexArgument(py::handle index, py::handle alpha, py::handle weights) {
  cli::Options options;
  if (!weights.is_none()) {
    if (!index.is_none()) throw InputError("give an index name or weights, not both");
    if (py::isinstance<py::str>(weights)) {
      options["--weights"] = weights.cast<std::string>();
    } else {
      // Narrower than isCollection on purpose of order: each weight is known by its place from w11
      // to w44, and a set has no places.
      if (!(py::isinstance<py::list>(weights) || py::isinstance<py::tuple>(weights)))
        throw py::type_error("weights: expected " + std::string(kWeightsTake) + ", " + notThis(weights));
      std::string list;
      for (const py::handle w : weights) list += (list.empty() ? "" : ",") + valueText("weights", w);
      options["--weights"] = list;
    }
  } else {
    // Also catches a call with neither index nor weights, since None is not a string.
    if (!py::isinstance<py::str>(index))
      throw py::type_error("index: expected an index word such as \"sombor\" (thornring.indices() lists them), " +
                           notThis(index));
    options["--index"] = index.cast<std::string>();
  }
  if (!alpha.is_none()) options["--alpha"] = valueText("alpha", alpha);
  // The return type is spelled out because the two returns have different types, from which a
  // lambda could not deduce one.
  return asArgument([&]() -> IndexChoice {
    // Distance indices are tried first; a null pointer means the options name none, and the other
    // parser takes over.
    if (const DistanceIndex* distance = cli::distanceIndexOf(options)) return distance;
    return cli::parseIndexOptions(options);
  });
}

py::int_ pythonInt(const BigInt& value) {
  if (value >= INT64_MIN && value <= INT64_MAX) return py::int_(value.convert_to<long long>());
  // PyLong_FromString returns a new reference, which steal takes over; borrowing it would leak one
  // count per call.
  return py::reinterpret_steal<py::int_>(PyLong_FromString(value.str().c_str(), nullptr, 10));
}

std::string thornsText(const ThornSet& thorns) {
  const std::string words = cli::thornWords(thorns);
  return words.empty() ? "none" : words;
}

}  // namespace thornring::python
