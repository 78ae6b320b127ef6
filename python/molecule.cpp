// The molecule as a Python object: its canonical SMILES, every value by its
// describe key, its drawing (the window's, checked), its molfile and RDKit
// molecule with the drawing's coordinates; and molecules streamed one at a
// time from a question.
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chem/list_formats.h"
#include "chem/molecule_reader.h"
#include "chem/rdkit_adapter.h"
#include "cli/words/question_words.h"
#include "core/errors.h"
#include "engine/index/questions.h"
#include "molecule/canonical_smiles.h"
#include "molecule/thorns.h"
#include "molecule/value_table.h"
#include "bindings.h"

namespace thornring::python {

// RDKit's canonical SMILES, written without RDKit: the same text several
// times faster (tests/canonical_smiles_test.cpp compares the two).
const std::string& MoleculeHandle::canonical() const {
  // An empty string marks the text as not yet worked out, so the first call fills the mutable
  // field and later calls return it unchanged. The reference points into the handle and lives no
  // longer than it does.
  if (smiles.empty()) smiles = rdkitStyleCanonicalSmiles(molecule);
  return smiles;
}

namespace {

// A value of the values table as Python has it: whole numbers and decimals
// as numbers, the window's own notations ("2+7/144", "4.90") as text.
py::object pythonValue(const MoleculeValue& value) {
  // The flag decides first, so a notation such as "2+7/144" never reaches the number parsers.
  // After that a decimal point picks the type: "9.57" becomes a float, "23" an int.
  if (!value.number) return py::str(value.text);
  if (value.text.find('.') != std::string::npos) return py::float_(std::stod(value.text));
  return py::int_(std::stoll(value.text));
}

// The dict is built anew on every call, in the order of the table's rows. Whoever needs several
// values should keep the result.
py::dict valuesOf(const Molecule& molecule) {
  py::dict values;
  for (const MoleculeValue& value : moleculeValues(molecule)) values[py::str(value.key)] = pythonValue(value);
  return values;
}

// Kind k sits at bit k - 1, so mask 5 (binary 101) gives the words of kinds 1 and 3. The words
// come out in catalogue order, and a mask of 0 gives an empty list.
std::vector<std::string> thornKindWords(unsigned mask) {
  std::vector<std::string> words;
  for (const ThornKind& kind : kThornCatalogue)
    if ((mask >> (kind.number - 1)) & 1u) words.emplace_back(kind.word);
  return words;
}

// Text a Python caller gave, as UTF-8; a lone surrogate is no text.
std::string textArgument(const char* function, py::handle text) {
  // The type is checked first because the calls below work on a str object and nothing else.
  if (!py::isinstance<py::str>(text))
    throw py::type_error(std::string(function) + ": expected a SMILES or a molfile as text, not " +
                         std::string(py::str(py::type::handle_of(text).attr("__name__"))));
  Py_ssize_t size = 0;
  // The bytes belong to the Python string, so they may be read only while that object lives. A
  // null result means the text has no UTF-8 form, and Python has set an error of its own.
  const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (!bytes) {
    // Python's pending error is dropped here, since the InputError below takes its place with the
    // position of the bad character.
    PyErr_Clear();
    const Py_ssize_t length = PyUnicode_GetLength(text.ptr());
    Py_ssize_t at = 0;
    const auto surrogate = [&](Py_ssize_t i) {
      const Py_UCS4 ch = PyUnicode_ReadChar(text.ptr(), i);
      return ch >= 0xD800 && ch < 0xE000;
    };
    while (at < length && !surrogate(at)) ++at;
    // Positions count code points from 0, while the message counts from 1: in "C" followed by a
    // surrogate, at is 1 and the message says character 2. The character goes through repr because
    // it could not be written as UTF-8 itself.
    const py::str character = py::reinterpret_borrow<py::str>(text)[py::slice(at, at + 1, 1)];
    throw InputError(std::string(function) + ": character " + std::to_string(at + 1) + " (" +
                     std::string(py::repr(character)) +
                     ") is not Unicode text (a lone surrogate): expected a SMILES or a molfile as text");
  }
  // The length is passed along, so a NUL inside the text does not cut it short. The result is a
  // copy, which can be read without the GIL.
  return std::string(bytes, static_cast<std::size_t>(size));
}

// The text without the blanks and line breaks that end it.
std::string_view withoutLineEnd(std::string_view text) {
  // This only shortens the view and copies nothing, so the string behind it must outlive the
  // result. Text made of blanks alone ends up empty.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// A SMILES (with a name after it, as in a .smi line; ended by a line break,
// as read from a file) or a molfile, read and checked against the class.
MoleculeHandle readMolecule(const char* function, py::handle text) {
  // The text is copied out of Python before engineCall gives up the GIL. The work inside then
  // touches no Python object.
  const std::string given = textArgument(function, text);
  return engineCall([&] {
    const std::string_view smiles = withoutLineEnd(given);
    std::string name;
    // A line break left after trimming means several lines, hence a molfile: "CCC\n" is still read
    // as a SMILES. The molfile reader gets the untrimmed text, and the name stays empty on that
    // path.
    Molecule molecule = smiles.find('\n') != std::string_view::npos ? readMolfile(given) : readSmiles(smiles, &name);
    MoleculeHandle handle{std::move(molecule), std::move(name), {}};
    // Working the SMILES out here keeps that cost in the part that runs without the GIL; later
    // reads of the handle find it ready.
    handle.canonical();
    return handle;
  });
}

// The drawing as an element of a page rather than a file of its own:
// notebooks embed it in their HTML.
std::string withoutXmlDeclaration(std::string svg) {
  // The cut runs from the start to the first character after "?>" that is no blank or line break,
  // so the result begins at the next element. Text without a declaration passes unchanged.
  if (svg.starts_with("<?xml")) svg.erase(0, svg.find_first_not_of(" \r\n", svg.find("?>") + 2));
  return svg;
}

// RDKit for Python is imported when this is called, so the rest of the module works without it.
py::object rdkitMolecule(const MoleculeHandle& m) {
  py::module_ chem;
  try {
    chem = py::module_::import("rdkit.Chem");
  } catch (const py::error_already_set&) {
    // An import that fails for whatever reason ends here, and the caller sees one ImportError that
    // says what to install.
    throw py::import_error("to_rdkit() needs RDKit for Python (Debian: python3-rdkit; or pip install rdkit)");
  }
  // The molfile is written without the GIL, but handing it to RDKit's Python function needs the
  // GIL back, so the two steps stay apart.
  const std::string block = engineCall([&] { return molfile(m.molecule); });
  return chem.attr("MolFromMolBlock")(block);
}

// The key "name" is present only when the SMILES line carried one, so callers must not count on
// it. The values follow under their own keys at the same level.
py::dict described(py::handle text) {
  const MoleculeHandle m = readMolecule("describe", text);
  py::dict out;
  out["smiles"] = m.canonical();
  if (!m.name.empty()) out["name"] = m.name;
  out["thorns"] = thornKindWords(m.molecule.invariants().thornMask);
  for (const auto& [key, value] : valuesOf(m.molecule)) out[key] = value;
  return out;
}

// Molecules one at a time, each found with the GIL released: a list of any
// length streams, and Ctrl+C stops it between molecules or inside a search.
enum class StreamForm { Smiles, Graph6, Molecule, Values };

// An iterator over one engine source. It keeps its place between calls, so a finished or half-read
// stream cannot be started over; a new one has to be made.
class MoleculeStream {
 public:
  MoleculeStream(const IndexQuestion& question, std::optional<std::size_t> sample, std::uint64_t seed,
                 const std::string& form)
      : form_(formOf(form)) {
    // The form is parsed in the initialiser list, so an unknown one is refused before any search
    // is set up. The seed matters only when a sample size is given.
    source_ = engineCall([&] { return sample ? sampleSource(question, seed) : moleculeSource(question); });
    // The source is not told the sample size; next() counts it down here. Without a size the
    // stream runs until the source ends.
    left_ = sample;
  }

  py::object next() {
    // The count is checked before the source is asked, so sample=0 ends at the first call and the
    // n-th molecule is not followed by a needless search.
    if (left_ && *left_ == 0) throw py::stop_iteration();
    // list(stream) runs no Python between molecules: a Ctrl+C is noticed here.
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    // Search and text are made in one stretch without the GIL. The handle is plain C++ data;
    // Python objects are built from it further down, once the GIL is held again.
    std::optional<MoleculeHandle> found = engineCall([&]() -> std::optional<MoleculeHandle> {
      std::optional<Molecule> molecule = source_->next();
      if (!molecule) return std::nullopt;
      MoleculeHandle handle{std::move(*molecule), {}, {}};
      // graph6 skips the canonical SMILES, most of the time per molecule.
      if (form_ == StreamForm::Graph6) handle.smiles = thornring::graph6(handle.molecule);
      else handle.canonical();
      return handle;
    });
    // No molecule has two meanings. A refusal is raised as an error, so that a list cut off by it
    // does not pass for a complete one; otherwise the stream ends and notes whether the source
    // stopped early.
    if (!found) {
      if (!source_->refusal().empty()) throw BeyondReachError(source_->refusal());
      stoppedEarly_ = source_->stoppedEarly();
      throw py::stop_iteration();
    }
    // Counted only once a molecule is in hand, so a call ended by Ctrl+C uses up none of the
    // sample.
    if (left_) --*left_;
    switch (form_) {
      case StreamForm::Smiles:
      // For graph6 the smiles field holds the graph6 text. That handle must not leave this method,
      // or its canonical() would return the wrong notation.
      case StreamForm::Graph6: return py::str(found->smiles);
      case StreamForm::Molecule: return py::cast(std::move(*found));
      case StreamForm::Values: {
        py::dict row;
        row["smiles"] = found->smiles;
        for (const auto& [key, value] : valuesOf(found->molecule)) row[key] = value;
        return row;
      }
    }
    // The cases above cover each form and return; this line only gives the function an end.
    return py::none();
  }

  // It stays false until next() has reached the source's end, so it tells something only after the
  // loop is over. A stream ended by its sample count leaves it false.
  bool stoppedEarly() const { return stoppedEarly_; }

 private:
  static StreamForm formOf(const std::string& form) {
    if (form == "smiles") return StreamForm::Smiles;
    if (form == "graph6") return StreamForm::Graph6;
    if (form == "molecule") return StreamForm::Molecule;
    if (form == "values") return StreamForm::Values;
    throw InputError("format: unknown format '" + form + "' (use smiles, graph6 or molecule)");
  }

  // Set before the source is built and fixed from then on, so one stream yields one kind of
  // object.
  StreamForm form_;
  std::unique_ptr<MoleculeSource> source_;
  std::optional<std::size_t> left_;
  bool stoppedEarly_ = false;
};

}  // namespace

// Equality asks the molecules themselves while the hash comes from the canonical SMILES. Sets and
// dicts therefore rely on equal molecules having the same SMILES; a change to one side must keep
// that.
void bindMolecule(py::module_& m) {
  py::class_<MoleculeHandle>(m, "Molecule",
                             "A molecule of the class: a ring of carbons with thorns, read from a SMILES or a molfile "
                             "or handed out by a question, always checked against the class.")
      .def(py::init([](py::handle text) { return readMolecule("Molecule", text); }), py::arg("text"))
      .def_property_readonly("smiles", &MoleculeHandle::canonical, "RDKit's canonical SMILES.")
      .def_property_readonly("name", [](const MoleculeHandle& h) { return h.name; },
                             "The name written after the SMILES, as in a .smi line; '' when none was.")
      .def_property_readonly("vertices", [](const MoleculeHandle& h) { return h.molecule.invariants().vertices; },
                             "The number of carbons.")
      .def_property_readonly("ring_size", [](const MoleculeHandle& h) { return h.molecule.ringSize(); })
      .def_property_readonly("thorns", [](const MoleculeHandle& h) { return thornKindWords(h.molecule.invariants().thornMask); },
                             "The thorn kinds it has, by the words thorns= takes.")
      .def_property_readonly(
          "ring",
          [](const MoleculeHandle& h) {
            // Thorn numbers start at 1 and catalogue positions at 0, hence the minus one below. A
            // ring vertex without thorns gives an empty tuple, so the list keeps one entry per
            // ring vertex.
            py::list ring;
            for (const RingVertex& vertex : h.molecule.ring()) {
              py::list thorns;
              for (int slot = 0; slot < vertex.thornCount(); ++slot)
                thorns.append(std::string(kThornCatalogue[static_cast<std::size_t>(vertex.thorn(slot) - 1)].word));
              ring.append(py::tuple(thorns));
            }
            return ring;
          },
          "The ring vertices in order, each the tuple of its thorns' words.")
      .def_property_readonly("bonds", [](const MoleculeHandle& h) { return h.molecule.graph().edges; },
                             "The carbon skeleton's bonds: ring atoms first in ring order, then the thorns' carbons.")
      .def_property_readonly("values", [](const MoleculeHandle& h) { return valuesOf(h.molecule); },
                             "Every value by its describe key: n1, zagreb, randic_true, sombor, wiener, ...")
      .def("__getitem__",
           [](const MoleculeHandle& h, const std::string& key) {
             // One lookup works out the whole table, so reading many keys is cheaper through
             // values.
             const py::dict values = valuesOf(h.molecule);
             if (!values.contains(key)) throw py::key_error(key + " is none of the values (Molecule.values lists them)");
             return py::object(values[py::str(key)]);
           })
      .def_property_readonly("molblock", [](const MoleculeHandle& h) { return engineCall([&] { return molfile(h.molecule); }); },
                             "An MDL molfile (V2000) with the drawing's 2D coordinates.")
      .def_property_readonly(
          "coordinates", [](const MoleculeHandle& h) {
            py::list points;
            for (const PlanePoint& p : engineCall([&] { return drawingCoordinates(h.molecule); })) points.append(py::make_tuple(p.x, p.y));
            return points;
          },
          "The drawing's 2D coordinates of the carbons, in the order of bonds.")
      .def("svg", [](const MoleculeHandle& h, int width, int height) {
             // Both limits are inclusive and are checked before the engine is called.
             if (width < 16 || height < 16 || width > 4000 || height > 4000)
               throw InputError("svg: width and height are 16 … 4000 pixels");
             return engineCall([&] { return drawingSvg(h.molecule, width, height); });
           },
           py::arg("width") = 320, py::arg("height") = 240, "The skeletal drawing the window shows, as an SVG document.")
      .def("_repr_svg_", [](const MoleculeHandle& h) { return withoutXmlDeclaration(engineCall([&] { return drawingSvg(h.molecule, 320, 240); })); })
      .def("to_rdkit", &rdkitMolecule, "An RDKit Mol with the drawing's 2D coordinates (needs RDKit for Python).")
      .def("__eq__", [](const MoleculeHandle& a, const MoleculeHandle& b) { return a.molecule.sameMoleculeAs(b.molecule); },
           py::is_operator())
      .def("__hash__", [](const MoleculeHandle& h) { return py::hash(py::str(h.canonical())); })
      .def("__str__", &MoleculeHandle::canonical)
      .def("__repr__", [](const MoleculeHandle& h) { return "thornring.Molecule(" + std::string(py::repr(py::str(h.canonical()))) + ")"; });

  m.def("describe", &described, py::arg("molecule"));

  // Iterating returns the stream itself, so a second loop goes on where the first one stopped.
  py::class_<MoleculeStream>(m, "MoleculeStream")
      .def(py::init<const IndexQuestion&, std::optional<std::size_t>, std::uint64_t, const std::string&>(),
           py::arg("question"), py::arg("sample") = py::none(), py::arg("seed") = 1, py::arg("form") = "smiles")
      .def("__iter__", [](MoleculeStream& self) -> MoleculeStream& { return self; })
      .def("__next__", &MoleculeStream::next)
      .def_property_readonly("stopped_early", &MoleculeStream::stoppedEarly);
}

}  // namespace thornring::python
