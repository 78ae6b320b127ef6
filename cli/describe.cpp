/*
 * Describes molecules by their canonical SMILES, thorn kinds and values, as text or as a JSON
 * object. The words are parsed into a request that names exactly one source: a SMILES, a molfile
 * or an SD file. A single molecule is read whole and its description returned as the result's
 * text. An SD file is read in chunks through a splitter, and each record takes the same describing
 * step and goes out at once, so an unreadable record costs only its own line. Errors in the words
 * or the files leave as InputError, which the caller has to catch.
 */
#include "cli/describe.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/json_line.h"
#include "cli/words/options.h"
#include "cli/sdf_records.h"
#include "core/shown_text.h"
#include "chem/molecule_reader.h"
#include "chem/rdkit_adapter.h"
#include "core/errors.h"
#include "core/index_kind.h"
#include "core/user_file.h"
#include "molecule/thorns.h"
#include "molecule/value_table.h"

namespace thornring::cli {

namespace {

// Bit number - 1 of the mask stands for the kind with that number: mask 5 (binary 101) gives the
// words of kinds 1 and 3. They come in the catalogue's order.
std::vector<std::string_view> thornKindWords(unsigned mask) {
  std::vector<std::string_view> words;
  for (const ThornKind& kind : kThornCatalogue)
    if ((mask >> (kind.number - 1)) & 1u) words.push_back(kind.word);
  return words;
}

// "name: value" items, each on a line of its own or (an SD file's records)
// all on one line separated by "; ".
std::string textLines(const std::string& smiles, const std::string& name, const std::vector<std::string_view>& thorns,
                      const std::vector<MoleculeValue>& values, std::string_view separator) {
  std::string thornList;
  for (const auto word : thorns) thornList += (thornList.empty() ? "" : ",") + std::string(word);
  // The first item has no separator; each later one puts it in front of itself, so none is left
  // trailing.
  std::string text = "smiles: " + smiles;
  const auto add = [&](std::string_view key, const std::string& value) {
    text += separator;
    text += key;
    text += ": " + value;
  };
  if (!name.empty()) add("name", escapedText(name));
  add("thorns", thornList.empty() ? "none" : thornList);
  for (const MoleculeValue& value : values) add(value.key, value.text);
  return text;
}

// A missing name leaves its key out, while an empty thorn list is still written, as [] where the
// text form says "none".
std::string jsonObject(const std::string& smiles, const std::string& name, const std::vector<std::string_view>& thorns,
                       const std::vector<MoleculeValue>& values) {
  std::string list = "[";
  for (const auto word : thorns) list += (list.size() > 1 ? ", " : "") + jsonString(word);
  list += "]";
  JsonLine json;
  json.add("smiles", smiles);
  if (!name.empty()) json.add("name", escapedText(name));
  json.addJson("thorns", list);
  // A value marked as a number goes in unquoted, so its text must already be valid JSON.
  for (const MoleculeValue& value : values)
    if (value.number) json.addJson(value.key, value.text);
    else json.add(value.key, value.text);
  return json.text();
}

// parseDescribe leaves exactly one of the three sources set, and the reading code relies on it.
struct DescribeRequest {
  std::optional<std::string> smiles, molfilePath, sdfPath;
  DescribeFormat format = DescribeFormat::Text;
};

// Case matters here, unlike in the batch loop's own --format: "JSON" is refused.
DescribeFormat formatOf(std::string_view word) {
  if (word == "text") return DescribeFormat::Text;
  if (word == "json") return DescribeFormat::Json;
  throw InputError("--format: unknown format '" + shownInput(word) + "' (use text or json)");
}

DescribeRequest parseDescribe(const std::vector<std::string>& words) {
  DescribeRequest request;
  bool formatGiven = false;
  // Starts at 1, as the first word is "describe" itself.
  for (std::size_t at = 1; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (word == "--molfile" || word == "--sdf" || word == "--format") {
      // Only two dashes mark a missing value, so a file name with a single leading dash is
      // accepted.
      if (at + 1 == words.size() || words[at + 1].starts_with("--")) throw InputError(word + ": a value is missing");
      const std::string& value = words[++at];
      if (word == "--format") {
        if (formatGiven) throw InputError("--format: given more than once");
        request.format = formatOf(value);
        formatGiven = true;
      } else {
        // Bound by reference, so one repeat test and one assignment serve both options.
        std::optional<std::string>& path = word == "--sdf" ? request.sdfPath : request.molfilePath;
        if (path) throw InputError(word + ": given more than once");
        path = value;
      }
    } else if (word.starts_with("--")) {
      throw InputError("unknown option '" + shownInput(word) +
                       "' for describe (use --molfile FILE, --sdf FILE or --format text|json)");
    } else if (request.smiles) {
      throw InputError("describe takes one SMILES; '" + shownInput(word) + "' is a second word");
    } else {
      request.smiles = word;
    }
  }
  // Each has_value adds 0 or 1: a SMILES together with --sdf makes 2 and is refused.
  const int sources = request.smiles.has_value() + request.molfilePath.has_value() + request.sdfPath.has_value();
  if (sources > 1) throw InputError("describe takes one of a SMILES, --molfile FILE or --sdf FILE");
  if (sources == 0) throw InputError("describe: a SMILES, --molfile FILE or --sdf FILE is missing");
  return request;
}

// A compressed file reads as noise: its first bytes say what it is.
void refuseCompressed(const std::string& path, std::string_view firstBytes) {
  struct Magic {
    std::string_view bytes, name, command;
  };
  // The xz literal is split because a hex escape takes in every hex digit that follows, and the 7
  // would become part of it.
  static constexpr Magic kMagics[] = {{"\x1f\x8b", "gzip", "gunzip"},
                                      {"\xfd" "7zXZ", "xz", "unxz"},
                                      {"\x28\xb5\x2f\xfd", "zstd", "unzstd"},
                                      {"PK\x03\x04", "zip", "unzip"}};
  // Content shorter than a signature cannot match it, so an empty file passes here and is left to
  // the reader.
  for (const Magic& magic : kMagics)
    if (firstBytes.starts_with(magic.bytes))
      throw InputError("'" + shownInput(path) + "' is compressed (" + std::string(magic.name) + "); decompress it first (" +
                       std::string(magic.command) + ")");
}

struct ReadMolecule {
  Molecule molecule;
  std::string name;  // the name after a SMILES, if any
};

// The reader's messages may quote what it was given: shown like every other
// echo of input, on one line of valid UTF-8.
ReadMolecule readRequested(const DescribeRequest& request) {
  // Stays empty for a SMILES, which needs no file.
  std::string text;
  if (request.molfilePath) {
    try {
      text = readUserFile(*request.molfilePath, kMaxMolfileBytes);
      // Checked before parsing, so the user reads of the compression and not of a malformed
      // molfile.
      refuseCompressed(*request.molfilePath, text);
    } catch (const InputError& e) {
      throw InputError(std::string("--molfile: ") + e.what());
    }
  }
  try {
    std::string name;
    // With no SMILES set the source must be a molfile, as describeLine sends SD files elsewhere.
    // Only a SMILES can fill in the name.
    Molecule molecule = request.smiles ? readSmiles(*request.smiles, &name) : readMolfile(text);
    return {std::move(molecule), std::move(name)};
  } catch (const InputError& e) {
    throw InputError(escapedText(e.what()));
  }
}

// The separator matters to the text form alone; JSON ignores it.
std::string describedText(const Molecule& molecule, DescribeFormat format, const std::string& name,
                          std::string_view separator) {
  const MoleculeInvariants inv = molecule.invariants();
  const std::string smiles = canonicalSmiles(molecule);
  const auto thorns = thornKindWords(inv.thornMask);
  const auto values = moleculeValues(molecule);
  return format == DescribeFormat::Json ? jsonObject(smiles, name, thorns, values)
                                        : textLines(smiles, name, thorns, values, separator);
}

// Gives an SD record its name. Without a newline the whole text counts as the line, and the
// carriage return of a CRLF ending is dropped.
std::string firstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(trimmed(line));
}

// One record's line: its values, or an error in its place.
std::string describedRecord(const SdfRecord& record, DescribeFormat format, bool& bad) {
  const std::string number = std::to_string(record.number);
  // A problem with the record's frame is reported as it stands, and the mol block is then not
  // parsed at all.
  std::string message = recordFrameProblem(record);
  if (message.empty()) {
    try {
      return describedText(readMolfile(record.molBlock), format, firstLine(record.molBlock), "; ");
    } catch (const InputError& e) {
      message = "record " + number + ": " + escapedText(e.what());
    }
  }
  // Set only on failure and never cleared, so the caller must pass it in as false.
  bad = true;
  if (format == DescribeFormat::Text) return "error: " + message;
  JsonLine json;
  // Added unquoted, so the record's number is a JSON number.
  json.addJson("record", number);
  json.add("error", message);
  return json.text();
}

// Every record described on a line of its own as it is read, a bad record
// with an error line in its place; the others are still read.
LineResult describeSdf(const DescribeRequest& request, const LineSink& sink) {
  LineResult result{LineStatus::Answered, {}};
  result.streamed = static_cast<bool>(sink);
  // With a sink the result's text stays empty until a closing error is added, and
  // StreamedJsonAnswer::close counts on that when it cuts "error: " off the front.
  const auto emit = [&](std::string_view line) {
    if (sink) sink(line);
    else (result.text += line) += '\n';
  };
  std::size_t bad = 0;
  SdfRecordSplitter splitter([&](const SdfRecord& record) {
    bool failed = false;
    emit(describedRecord(record, request.format, failed));
    // Adds 1 for a failed record and 0 for a good one.
    bad += failed;
  });
  bool first = true;
  try {
    readUserFileInChunks(*request.sdfPath, kMaxSdfBytes, [&](std::string_view bytes) {
      // exchange yields true once, so only the first chunk is tested, and before the splitter sees
      // it: a compressed file is refused with no record written.
      if (std::exchange(first, false)) refuseCompressed(*request.sdfPath, bytes);
      splitter.add(bytes);
    });
  } catch (const InputError& e) {
    throw InputError(std::string("--sdf: ") + e.what());
  }
  // Must precede the checks below, since a record handed over at this point still changes the
  // counts.
  splitter.finish();
  if (splitter.records() == 0) throw InputError("--sdf: the file holds no record");
  if (bad == 0) {
    if (!result.text.empty()) result.text.pop_back();  // the caller ends the last line
    return result;
  }
  // The lines above keep their places; the last one says what went wrong.
  result.status = LineStatus::BadInput;
  // One bad record in ten makes the whole answer BadInput, with "1 of 10 records could not be
  // described", though nine were described. Gathered lines each end in a newline, so this starts a
  // line of its own.
  result.text += "error: --sdf: " + std::to_string(bad) + " of " + std::to_string(splitter.records()) +
                 " records could not be described";
  return result;
}

}  // namespace

std::string describedText(const Molecule& molecule, DescribeFormat format, const std::string& name) {
  return describedText(molecule, format, name, "\n");
}

// A single molecule never uses the sink; its description comes back whole in the text.
LineResult describeLine(const std::vector<std::string>& words, const LineSink& sink) {
  const DescribeRequest request = parseDescribe(words);
  if (request.sdfPath) return describeSdf(request, sink);
  const ReadMolecule read = readRequested(request);
  return {LineStatus::Answered, describedText(read.molecule, request.format, read.name)};
}

}  // namespace thornring::cli
