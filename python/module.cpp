// The engine for Python: the one question and the one answer record as
// Python objects, molecules with their values and drawings, and spectra,
// extremes and regions as columns. The engine runs with the GIL released
// and stops at Ctrl+C; bad input raises ValueError with the engine's message.

#include <pybind11/pybind11.h>

#include <cstdio>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/version.h"
#include "engine/plot_colours.h"
#include "bindings.h"

namespace py = pybind11;

namespace {

std::string hexColour(const thornring::Rgb& rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

// The window's colours, for plots that look like its charts.
py::dict plotStyle() {
  using namespace thornring;
  py::dict style;
  py::list floors, colours;
  for (std::size_t c = 0; c < kCountClasses; ++c) {
    floors.append(kCountClassFloors[c]);
    colours.append(hexColour(kCountClassColours[c]));
  }
  style["class_floors"] = floors;
  style["class_colours"] = colours;
  for (const auto& [name, rgb] : {std::pair{"uncounted", kUncountedRgb}, {"current", kCurrentRgb}, {"least", kLeastRgb},
                                  {"greatest", kGreatestRgb}, {"hull", kHullRgb}})
    style[name] = hexColour(rgb);
  return style;
}

}  // namespace

PYBIND11_MODULE(_thornring, m) {
  using namespace thornring::python;
  m.doc() = "thornring's engine: exact answers, counts and lists for monocyclic carbon skeletons with thorns";

  static py::exception<BeyondReachError> beyondReach(m, "BeyondReach", PyExc_RuntimeError);
  py::register_exception_translator([](std::exception_ptr failure) {
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const thornring::InputError& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    } catch (const thornring::ArithmeticError& e) {
      beyondReach((std::string("the question has no answer: ") + e.what()).c_str());
    } catch (const BeyondReachError& e) {
      beyondReach(e.what());
    }
  });

  m.def("engine_version", [] { return std::string(thornring::engineVersion()); },
        "The version of the engine this module was built from.");
  m.def("plot_style", &plotStyle, "The window's colours: count classes by decade, the lines and marks.");
  bindQuestion(m);
  bindMolecule(m);
  bindAnswer(m);
  bindTables(m);
}
