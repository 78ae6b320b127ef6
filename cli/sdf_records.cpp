/*
 * Cuts an SD file, fed in pieces of any size, into records. add() joins the pieces into lines,
 * takeLine() sorts each line into the current record, and closeRecord() hands that record to the
 * callback and starts afresh. finish() must follow the last add(), or a final record without
 * "$$$$" is never handed on. recordFrameProblem() later turns a record's flags into a message.
 */
#include "cli/sdf_records.h"

#include <utility>

namespace thornring::cli {

namespace {

std::string_view withoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

// Size is tested first because a record cut for size may never get hasMolEnd, and would otherwise
// be reported as a file cut short.
std::string recordFrameProblem(const SdfRecord& record) {
  const std::string name = "record " + std::to_string(record.number);
  if (record.tooLarge)
    return name + " is larger than " + std::to_string(SdfRecordSplitter::kMaxRecordBytes >> 20) + " MiB";
  if (record.runsIntoNext)
    return name + " has no '$$$$' line after it: a second 'M  END' follows, so the next record is lost in it";
  if (!record.ended && !record.hasMolEnd)
    return name + ": the file ends inside it, before its 'M  END' line (the file is cut short)";
  return {};
}

// A piece may end in mid-line: "M  E" waits in partialLine_ until "ND\n" arrives, and only then
// does takeLine() see the line.
void SdfRecordSplitter::add(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, newline);
    // A line longer than any record may be is not kept, only its end awaited.
    if (!lineTooLong_ && partialLine_.size() + piece.size() > kMaxRecordBytes) {
      lineTooLong_ = true;
      partialLine_.clear();
    }
    if (!lineTooLong_) partialLine_ += piece;
    if (newline == std::string_view::npos) return;
    bytes.remove_prefix(newline + 1);
    if (lineTooLong_) {
      current_.tooLarge = true;
      hasContent_ = true;
      lineTooLong_ = false;
    } else {
      takeLine(partialLine_);
    }
    partialLine_.clear();
  }
}

// A last line without a newline still counts. If it is "$$$$", takeLine() closes the record and
// the closeRecord(false) below finds nothing left to hand on.
void SdfRecordSplitter::finish() {
  if (lineTooLong_) {
    current_.tooLarge = true;
    hasContent_ = true;
  } else if (!partialLine_.empty()) {
    takeLine(partialLine_);
  }
  partialLine_.clear();
  lineTooLong_ = false;
  closeRecord(false);
}

// Lines after "M  END" are data items, not ours to read: only a second
// "M  END" among them matters, the sign of a missing "$$$$".
void SdfRecordSplitter::takeLine(std::string_view rawLine) {
  const std::string_view line = withoutCarriageReturn(rawLine);
  if (line == "$$$$") {
    closeRecord(true);
    return;
  }
  if (!isBlank(line)) hasContent_ = true;
  if (current_.hasMolEnd) {
    if (line.starts_with("M  END")) current_.runsIntoNext = true;
    return;
  }
  if (current_.tooLarge) return;
  // The 1 is for the newline added below, so molBlock never exceeds kMaxRecordBytes.
  if (current_.molBlock.size() + line.size() + 1 > kMaxRecordBytes) {
    current_.tooLarge = true;
    return;
  }
  current_.molBlock += line;
  current_.molBlock += '\n';
  if (line.starts_with("M  END")) current_.hasMolEnd = true;
}

// Blank stretches use up no number. The callback gets a reference to current_, which is reset
// right afterwards, so it must copy what it wants to keep.
void SdfRecordSplitter::closeRecord(bool ended) {
  if (hasContent_) {
    current_.number = ++number_;
    current_.ended = ended;
    onRecord_(current_);
  }
  current_ = SdfRecord{};
  hasContent_ = false;
}

}  // namespace thornring::cli
