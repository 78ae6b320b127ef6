#include "chem/molecule_reader.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolDraw2D/MolDraw2DSVG.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <RDGeneral/RDLog.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

#include "chem/input_scan.h"
#include "core/errors.h"
#include "core/shown_text.h"
#include "molecule/from_graph.h"

namespace thornring {

namespace {

// RDKit tells why a SMILES cannot be read only in its error log. The log is
// sent into a buffer of each thread's own, so that the reason reaches the
// chemist in the message and never the program's standard error.
class ThreadLogBuffer : public std::streambuf {
 public:
  static std::string& text() {
    thread_local std::string captured;
    return captured;
  }

 protected:
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      const char one = traits_type::to_char_type(ch);
      keep(&one, 1);
    }
    return traits_type::not_eof(ch);
  }
  std::streamsize xsputn(const char* chars, std::streamsize count) override {
    keep(chars, static_cast<std::size_t>(count));
    return count;
  }

 private:
  // Only a message's first line is ever used; a thread that logs often and
  // never reads must not grow its buffer without end.
  static constexpr std::size_t kKept = 4096;
  static void keep(const char* chars, std::size_t count) {
    std::string& captured = text();
    captured.append(chars, std::min(count, kKept - std::min(kKept, captured.size())));
  }
};

// Once per program: RDKit keeps no error log until someone starts one; where
// one was started, it goes on writing there and the buffer gets a copy. The
// stream is never destroyed: RDKit's logger flushes it when the program ends,
// after every static of ours is gone.
void captureRdkitErrors() {
  static std::once_flag once;
  std::call_once(once, [] {
    static std::ostream* const stream = new std::ostream(new ThreadLogBuffer);
    if (rdErrorLog) rdErrorLog->SetTee(*stream);
    else rdErrorLog = std::make_shared<boost::logging::rdLogger>(stream);
  });
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// "[05:19:21] SMILES Parse Error: unclosed ring for input: 'C1CC'" -> "unclosed ring";
// "... syntax error while parsing: C1CC(" -> "syntax error". The input itself
// is quoted once, by the message, and never at length.
std::string parseErrorReason(std::string log) {
  log = log.substr(0, log.find('\n'));
  if (const auto marker = log.find("Parse Error: "); marker != std::string::npos)
    log.erase(0, marker + std::string_view("Parse Error: ").size());
  for (const std::string_view echo : {" for input: ", " while parsing"})
    if (const auto input = log.find(echo); input != std::string::npos) log.erase(input);
  return shownInput(log);
}

// The atoms RDKit counts from 0 in "... between atom 0 and atom 1", shown
// counted from 1 as everywhere else.
std::string ringClosureReason(const std::string& reason) {
  unsigned first = 0, second = 0, closure = 0;
  if (std::sscanf(reason.c_str(), "ring closure %u duplicates bond between atom %u and atom %u", &closure, &first,
                  &second) == 3)
    return "ring closure " + std::to_string(closure) + " bonds atoms " + std::to_string(first + 1) + " and " +
           std::to_string(second + 1) + " a second time, a ring of two atoms: a ring needs at least three atoms";
  if (std::sscanf(reason.c_str(), "duplicated ring closure %u bonds atom %u to itself", &closure, &first) == 2)
    return "ring closure " + std::to_string(closure) + " bonds atom " + std::to_string(first + 1) +
           " to itself, a ring of one atom: a ring needs at least three atoms";
  return {};
}

std::string unreadableSmiles(std::string_view smiles, const std::string& log) {
  const std::string reason = parseErrorReason(log);
  if (std::string ring = ringClosureReason(reason); !ring.empty()) return ring;
  return "RDKit cannot read '" + shownInput(smiles) + "' as a SMILES" + (reason.empty() ? "" : ": " + reason);
}

PlainBondKind plainBondKind(RDKit::Bond::BondType type) {
  switch (type) {
    case RDKit::Bond::SINGLE: return PlainBondKind::Single;
    case RDKit::Bond::DOUBLE: return PlainBondKind::Double;
    case RDKit::Bond::TRIPLE: return PlainBondKind::Triple;
    case RDKit::Bond::AROMATIC: return PlainBondKind::Aromatic;
    default: return PlainBondKind::Other;
  }
}

// The atoms and bonds exactly as written: read without RDKit's sanitizing,
// which would refuse a five-bonded carbon before the class check could say
// which branch is at fault, and would turn a Kekulé ring aromatic.
PlainGraph plainGraph(const RDKit::ROMol& mol) {
  PlainGraph graph;
  for (const RDKit::Atom* atom : mol.atoms())
    graph.atoms.push_back({static_cast<int>(atom->getAtomicNum()), atom->getSymbol(), atom->getFormalCharge(),
                           atom->getIsAromatic()});
  for (const RDKit::Bond* bond : mol.bonds())
    graph.bonds.push_back({static_cast<int>(bond->getBeginAtomIdx()), static_cast<int>(bond->getEndAtomIdx()),
                           plainBondKind(bond->getBondType())});
  return graph;
}

// RDKit's reason for a molfile it cannot read, where it is written for
// people; its internal assertions ("bond_pin->getEndAtomIdx()", "bad lexical
// cast") say nothing to a chemist and are left out.
std::string molfileReason(const std::string& what) {
  const std::string first = what.substr(0, what.find('\n'));
  for (const std::string_view internal : {"->", "::", "lexical", "bookmark", "Invariant", "assert"})
    if (first.find(internal) != std::string::npos) return {};
  return shownInput(first);
}

}  // namespace

Molecule readSmiles(std::string_view text, std::string* name) {
  text = trimmed(text);
  if (text.empty()) throw InputError("the SMILES is empty: give one molecule");
  if (text.size() > kMaxSmilesLength)
    throw InputError("the SMILES is longer than " + std::to_string(kMaxSmilesLength) + " characters");
  const SmilesLine line = scanSmiles(text);
  const std::string_view smiles = line.smiles;
  if (name) *name = line.name;
  captureRdkitErrors();
  ThreadLogBuffer::text().clear();
  RDKit::SmilesParserParams params;
  params.sanitize = false;
  params.removeHs = false;
  std::unique_ptr<RDKit::RWMol> mol;
  try {
    mol.reset(RDKit::SmilesToMol(std::string(smiles), params));
  } catch (const std::exception& e) {
    throw InputError(unreadableSmiles(smiles, e.what()));
  }
  if (!mol) throw InputError(unreadableSmiles(smiles, ThreadLogBuffer::text()));
  return moleculeFromGraph(plainGraph(*mol));
}

Molecule readMolfile(std::string_view text) {
  if (trimmed(text).empty()) throw InputError("the molfile is empty");
  if (text.size() > kMaxMolfileBytes)
    throw InputError("the molfile is larger than " + std::to_string(kMaxMolfileBytes >> 20) + " MiB");
  scanMolfile(text);
  captureRdkitErrors();
  ThreadLogBuffer::text().clear();
  constexpr bool sanitize = false, removeHs = false, strictParsing = true;
  std::unique_ptr<RDKit::RWMol> mol;
  try {
    mol.reset(RDKit::MolBlockToMol(std::string(text), sanitize, removeHs, strictParsing));
  } catch (const std::exception& e) {
    const std::string reason = molfileReason(e.what());
    throw InputError("RDKit cannot read the molfile" + (reason.empty() ? "" : ": " + reason));
  }
  if (!mol) throw InputError("RDKit cannot read the molfile");
  return moleculeFromGraph(plainGraph(*mol));
}

constexpr unsigned kMostRefusalDrawingAtoms = 200;

std::string refusalDrawingSvg(std::string_view text, bool molfile, const ClassRefusal& refusal, int width,
                              int height) {
  try {
    std::unique_ptr<RDKit::RWMol> mol;
    captureRdkitErrors();
    if (molfile) {
      constexpr bool sanitize = false, removeHs = false, strictParsing = true;
      mol.reset(RDKit::MolBlockToMol(std::string(text), sanitize, removeHs, strictParsing));
    } else {
      RDKit::SmilesParserParams params;
      params.sanitize = false;
      params.removeHs = false;
      mol.reset(RDKit::SmilesToMol(std::string(scanSmiles(trimmed(text)).smiles), params));
    }
    // A drawing of hundreds of atoms would keep the caller waiting and show nothing readable.
    if (!mol || mol->getNumAtoms() > kMostRefusalDrawingAtoms) return {};
    // Drawn as written: the layout needs only the rings and the valences.
    mol->updatePropertyCache(false);
    RDKit::MolOps::fastFindRings(*mol);
    RDDepict::compute2DCoords(*mol);
    std::vector<int> atoms, bonds;
    for (const int atom : refusal.atoms())
      if (atom >= 0 && static_cast<unsigned>(atom) < mol->getNumAtoms()) atoms.push_back(atom);
    for (const auto& [a, b] : refusal.bonds())
      if (const RDKit::Bond* bond = mol->getBondBetweenAtoms(static_cast<unsigned>(a), static_cast<unsigned>(b)))
        bonds.push_back(static_cast<int>(bond->getIdx()));
    RDKit::MolDraw2DSVG drawer(width, height);
    drawer.drawOptions().prepareMolsBeforeDrawing = false;
    drawer.drawOptions().fixedBondLength = std::min(width, height) / 8.0;
    drawer.drawMolecule(*mol, &atoms, &bonds);
    drawer.finishDrawing();
    return drawer.getDrawingText();
  } catch (const std::exception&) {
    return {};  // no drawing; the message still says why
  }
}

}  // namespace thornring
