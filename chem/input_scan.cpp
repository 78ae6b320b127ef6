/*
 * Refuses bad SMILES and molfile text by throwing InputError at the first thing out of place.
 * scanSmiles cuts off the name, checks the characters and then counts atoms; scanMolfile cuts the
 * text into numbered lines, hands them to the V2000 or the V3000 check and last looks for a second
 * record. The checks index the counts line and skip the header unguarded, relying on scanMolfile
 * having found at least four lines. Nothing is copied or kept between calls: lines, words and the
 * returned SmilesLine are views into the caller's text, which must outlive them.
 */
#include "chem/input_scan.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>
#include <vector>

#include "core/errors.h"
#include "core/shown_text.h"

namespace thornring {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
// Empty text and a sign both fail, so text that passes can go to countOf as it is.
bool isDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }

// ---------------------------------------------------------------- SMILES

bool isSmilesCharacter(char ch) {
  // Every letter passes, whether or not it is an element's symbol; what the letters mean is left
  // to RDKit.
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || isDigit(ch)) return true;
  return std::string_view("()[]=#$:/\\.%+-@*~").find(ch) != std::string_view::npos;
}

// In UTF-8 each byte after a character's first has the form 10xxxxxx, so counting the other bytes
// counts characters.
bool isContinuationByte(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

// The character starting at byte `at` (all of a UTF-8 sequence), shown as
// messages show input, and its position counted in characters from 1.
std::string characterAt(std::string_view text, std::size_t at, std::size_t* position) {
  *position = 1 + static_cast<std::size_t>(
                      std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at),
                                    [](char ch) { return !isContinuationByte(ch); }));
  // At most four bytes are taken, the longest UTF-8 sequence, so a long run of continuation bytes
  // is not shown as one character.
  std::size_t end = at + 1;
  while (end < text.size() && end - at < 4 && isContinuationByte(text[end])) ++end;
  return shownInput(text.substr(at, end - at));
}

[[noreturn]] void tooManyAtoms(std::string_view what) {
  throw InputError("the SMILES has more than " + std::to_string(kMaxReadAtoms) + " " + std::string(what) +
                   ": molecules are read up to " + std::to_string(kMaxReadAtoms) +
                   " atoms, and those of the class have a few hundred at most");
}

// Counts atoms (an organic-subset symbol, an aromatic one, '*' or a bracket
// atom each count one) and ring-closure marks (a digit or %nn outside
// brackets); stops as soon as either passes the limit.
void checkSize(std::string_view smiles) {
  std::size_t atoms = 0, closures = 0;
  for (std::size_t at = 0; at < smiles.size(); ++at) {
    const char ch = smiles[at];
    if (ch == '[') {
      ++atoms;
      const auto close = smiles.find(']', at);
      if (close == std::string_view::npos) break;  // RDKit says what is wrong with that
      // Jumping to the bracket's end keeps its digits and letters out of both counts: "[13CH4]" is
      // one atom and no closure mark.
      at = close;
    } else if ((ch >= 'A' && ch <= 'Z') || ch == '*' || std::string_view("bcnops").find(ch) != std::string_view::npos) {
      // The second letter of "Cl" and "Br" is not in the list, so each counts once: "Clc1ccccc1"
      // gives 7 atoms and 2 closure marks.
      ++atoms;
    } else if (isDigit(ch) || ch == '%') {
      ++closures;
      // Skips the two digits of "%12", which would otherwise count as two more marks. This may
      // step past the end of the text, which the loop's condition handles.
      if (ch == '%') at += 2;
    }
    if (atoms > kMaxReadAtoms) tooManyAtoms("atoms");
    if (closures > kMaxReadAtoms) tooManyAtoms("ring-closure marks");
  }
}

// ---------------------------------------------------------------- molfiles

struct Line {
  std::size_t number;  // from 1
  std::string_view text;
};

// A line break at the very end starts no further line, while empty lines in between are kept, so
// numbers match what an editor shows: "a\n\nb\n" gives three lines.
std::vector<Line> linesOf(std::string_view text) {
  std::vector<Line> lines;
  for (std::size_t number = 1; !text.empty(); ++number) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({number, line});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

[[noreturn]] void badLine(const Line& line, const std::string& what) {
  throw InputError("line " + std::to_string(line.number) + " of the molfile " + what);
}

// Columns count from 0 here. A line too short to reach the column gives an empty field, the same
// as a blank one, and the early return is needed because substr throws when it starts beyond the
// end.
std::string_view field(std::string_view line, std::size_t from, std::size_t width) {
  if (from >= line.size()) return {};
  return trimmed(line.substr(from, width));
}

// A count as written; "more than the limit" for one too long to hold.
std::size_t countOf(std::string_view digits) {
  // Nine digits fit in any size_t of 32 bits or more, so the conversion below cannot overflow. A
  // longer text becomes 1001, which is enough to fail every check against the limit.
  if (digits.size() > 9) return kMaxReadAtoms + 1;
  std::size_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Takes the counts as written besides their values, since countOf may have replaced a long one by
// 1001 and the message should show what the file says. It has to run before the counts are added
// up or used to loop.
void checkAnnounced(std::size_t atoms, std::size_t bonds, std::string_view atomText, std::string_view bondText) {
  if (atoms > kMaxReadAtoms || bonds > kMaxReadAtoms)
    throw InputError("the molfile announces " + shownInput(atoms > kMaxReadAtoms ? atomText : bondText) +
                     (atoms > kMaxReadAtoms ? " atoms" : " bonds") + ": molecules are read up to " +
                     std::to_string(kMaxReadAtoms) + " atoms and bonds, and those of the class have a few hundred at most");
}

// strtod needs a terminated string, hence the copy, and the length limit keeps that copy small.
// The whole text must be used up: "1.5x" fails because strtod stops at the x.
bool isNumber(std::string_view text) {
  if (text.empty() || text.size() > 30) return false;
  const std::string copy(text);
  char* end = nullptr;
  std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}

// `atoms` must already hold every atom of the molecule, so atom lines are checked before bond
// lines. `bond` counts from 1 and serves only the message.
void checkBond(const Line& line, std::size_t bond, std::size_t first, std::size_t second,
               const std::set<std::size_t>& atoms) {
  const std::string which = "(bond " + std::to_string(bond) + ")";
  for (const std::size_t atom : {first, second})
    if (!atoms.contains(atom))
      badLine(line, which + " joins atom " + std::to_string(atom) + ", which the molfile does not have");
  if (first == second) badLine(line, which + " joins atom " + std::to_string(first) + " to itself");
}

// The fixed columns of a V2000 connection table.
std::size_t checkV2000(const std::vector<Line>& lines) {
  const Line& counts = lines[3];
  // The fields are cut by column, not at blanks, because three-digit counts touch: "100100" means
  // 100 atoms and 100 bonds.
  const std::string_view atomText = field(counts.text, 0, 3), bondText = field(counts.text, 3, 3);
  if (!isDigits(atomText) || !isDigits(bondText))
    badLine(counts, "(the counts line) does not begin with the numbers of atoms and bonds");
  const std::size_t atoms = countOf(atomText), bonds = countOf(bondText);
  checkAnnounced(atoms, bonds, atomText, bondText);
  // Three header lines and the counts line come first, so 6 atoms and 6 bonds need at least 16
  // lines. This keeps the indexing in both loops below within `lines`.
  if (lines.size() < 4 + atoms + bonds)
    throw InputError("the molfile ends at line " + std::to_string(lines.size()) + ", before the " +
                     std::to_string(atoms) + " atoms and " + std::to_string(bonds) + " bonds its counts line announces");
  std::set<std::size_t> numbers;
  for (std::size_t i = 0; i < atoms; ++i) {
    const Line& line = lines[4 + i];
    for (std::size_t column : {0u, 10u, 20u})
      if (!isNumber(field(line.text, column, 10)))
        badLine(line, "(atom " + std::to_string(i + 1) + ") does not hold three coordinates");
    if (field(line.text, 31, 3).empty()) badLine(line, "(atom " + std::to_string(i + 1) + ") names no element");
    // V2000 atoms carry no number of their own; their order numbers them from 1, so a bond to atom
    // 0 is refused.
    numbers.insert(i + 1);
  }
  for (std::size_t j = 0; j < bonds; ++j) {
    const Line& line = lines[4 + atoms + j];
    const std::string_view first = field(line.text, 0, 3), second = field(line.text, 3, 3), type = field(line.text, 6, 3);
    if (!isDigits(first) || !isDigits(second) || !isDigits(type))
      badLine(line, "(bond " + std::to_string(j + 1) + ") does not begin with two atom numbers and a bond type");
    checkBond(line, j + 1, countOf(first), countOf(second), numbers);
  }
  return 4 + atoms + bonds;
}

std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    text = trimmed(text);
    if (text.empty()) return words;
    // npos is the largest size_t, so the minimum is the nearer of the two blanks, or npos when the
    // last word has been reached.
    const auto end = std::min(text.find(' '), text.find('\t'));
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return words;
    text.remove_prefix(end);
  }
}

// A V3000 entry: the words after "M  V30 ", a line ending in '-' going on
// in the next.
struct Entry {
  // The first line of the entry, which messages name even when the entry goes on over several.
  Line line;
  std::vector<std::string_view> words;
};

std::vector<Entry> v3000Entries(const std::vector<Line>& lines, std::size_t from) {
  std::vector<Entry> entries;
  bool continues = false;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string_view text = lines[i].text;
    // Stopping here keeps the entries of a later record out of the counts.
    if (text.starts_with("M  END")) break;
    if (!text.starts_with("M  V30 ")) {
      continues = false;
      continue;
    }
    std::string_view rest = text.substr(7);
    const bool next = trimmed(rest).ends_with('-');
    if (next) rest = trimmed(rest).substr(0, trimmed(rest).size() - 1);
    // A continuing line adds its words to the entry before: "M  V30 1 C 0 0 -" and then "M  V30 0
    // 0" give one entry of six words. `continues` is set only after an entry exists, so back() is
    // valid.
    if (!continues) entries.push_back({lines[i], {}});
    for (const auto word : wordsOf(rest)) entries.back().words.push_back(word);
    continues = next;
  }
  return entries;
}

// Walks the entries with the current block as its state. Lines in blocks other than ATOM and BOND
// are passed over, and COUNTS is recognised wherever it stands. Atom numbers are collected in a
// set because V3000 writes them out and they need not run from 1 without gaps.
void checkV3000(const std::vector<Line>& lines) {
  const std::vector<Entry> entries = v3000Entries(lines, 4);
  enum class Block { None, Atoms, Bonds } block = Block::None;
  std::set<std::size_t> numbers;
  std::size_t bonds = 0, announcedAtoms = 0, announcedBonds = 0;
  bool counted = false;
  for (const Entry& entry : entries) {
    const auto& w = entry.words;
    if (w.empty()) continue;
    if (w[0] == "COUNTS") {
      if (w.size() < 3 || !isDigits(w[1]) || !isDigits(w[2]))
        badLine(entry.line, "(COUNTS) does not give the numbers of atoms and bonds");
      announcedAtoms = countOf(w[1]);
      announcedBonds = countOf(w[2]);
      checkAnnounced(announcedAtoms, announcedBonds, w[1], w[2]);
      counted = true;
    } else if (w[0] == "BEGIN" && w.size() > 1) {
      block = w[1] == "ATOM" ? Block::Atoms : w[1] == "BOND" ? Block::Bonds : Block::None;
    } else if (w[0] == "END") {
      block = Block::None;
    } else if (block == Block::Atoms) {
      if (w.size() < 5 || !isDigits(w[0]) || !isNumber(w[2]) || !isNumber(w[3]) || !isNumber(w[4]))
        badLine(entry.line, "does not describe an atom (number, element, three coordinates)");
      if (!numbers.insert(countOf(w[0])).second) badLine(entry.line, "gives atom " + std::string(w[0]) + " a second time");
      // Stops at atom 1001 even when COUNTS announced fewer, so the set cannot grow with the file.
      if (numbers.size() > kMaxReadAtoms) checkAnnounced(numbers.size(), 0, std::to_string(numbers.size()), "");
    } else if (block == Block::Bonds) {
      if (w.size() < 4 || !isDigits(w[0]) || !isDigits(w[1]) || !isDigits(w[2]) || !isDigits(w[3]))
        badLine(entry.line, "does not describe a bond (number, type, two atom numbers)");
      // Looks only at atoms gathered so far, so a BOND block placed before the ATOM block is
      // refused. The bond is numbered by its place among the bond entries, not by the number it
      // carries.
      checkBond(entry.line, ++bonds, countOf(w[2]), countOf(w[3]), numbers);
    }
  }
  if (!counted) throw InputError("the V3000 molfile has no COUNTS line");
  // Compared only after the last entry, since entries may add atoms or bonds up to there.
  if (numbers.size() != announcedAtoms || bonds != announcedBonds)
    throw InputError("the molfile announces " + std::to_string(announcedAtoms) + " atoms and " +
                     std::to_string(announcedBonds) + " bonds but describes " + std::to_string(numbers.size()) +
                     " atoms and " + std::to_string(bonds) + " bonds");
}

// An SD file's records each end with a line "$$$$"; anything after the first
// such line is a second molecule.
void checkSingleRecord(const std::vector<Line>& lines) {
  auto end = std::find_if(lines.begin(), lines.end(), [](const Line& line) { return line.text.starts_with("M  END"); });
  if (end == lines.end()) end = lines.begin() + 3;
  const auto separator = std::find_if(end, lines.end(), [](const Line& line) { return trimmed(line.text) == "$$$$"; });
  if (separator == lines.end()) return;
  // Blank lines after the separator are allowed, so an SD file with a single record passes.
  if (std::any_of(separator + 1, lines.end(), [](const Line& line) { return !trimmed(line.text).empty(); }))
    throw InputError("the file holds more than one molecule record: give one molecule");
}

}  // namespace

SmilesLine scanSmiles(std::string_view text) {
  text = trimmed(text);
  SmilesLine line;
  const auto blank = text.find_first_of(" \t\r\n");
  line.smiles = text.substr(0, blank);
  if (blank != std::string_view::npos) line.name = trimmed(text.substr(blank));
  // The text was trimmed first, so a line break at its end is accepted; only one with something
  // after it is refused.
  if (text.find_first_of("\r\n") != std::string_view::npos)
    throw InputError("the input holds a line break: give one molecule on one line");
  for (std::size_t at = 0; at < line.smiles.size(); ++at) {
    if (isSmilesCharacter(line.smiles[at])) continue;
    std::size_t position = 0;
    // The SMILES starts where the trimmed text does, so the same offset is right in both.
    const std::string shown = characterAt(text, at, &position);
    throw InputError("character " + std::to_string(position) + " ('" + shown +
                     "') cannot be part of a SMILES (a name may follow the SMILES after a blank)");
  }
  checkSize(line.smiles);
  return line;
}

void scanMolfile(std::string_view text) {
  const std::vector<Line> lines = linesOf(text);
  if (lines.size() < 4) throw InputError("the molfile ends before its counts line (line 4)");
  if (std::none_of(lines.begin() + 4, lines.end(), [](const Line& line) { return line.text.starts_with("M  END"); }))
    throw InputError("the molfile has no line 'M  END' after its atoms and bonds");
  // The version is looked for only in the counts line; without "V3000" there, the fixed columns of
  // V2000 apply.
  if (lines[3].text.find("V3000") != std::string_view::npos) checkV3000(lines);
  else checkV2000(lines);
  checkSingleRecord(lines);
}

}  // namespace thornring
