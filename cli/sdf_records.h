#pragma once
// An SD file's records, cut from its bytes as they are read: one record at a
// time is held, and of it only the molfile (up to "M  END"), so that memory
// does not grow with the file.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace thornring::cli {

struct SdfRecord {
  std::size_t number = 0;   // 1, 2, ... in the file
  std::string molBlock;     // the lines up to and with "M  END" (all of them when it is missing)
  bool hasMolEnd = false;   // "M  END" was seen
  bool ended = false;       // a "$$$$" line closed it (the file's last record may lack one)
  bool runsIntoNext = false;  // a second "M  END" before its "$$$$": the next record's "$$$$" went missing
  bool tooLarge = false;    // its molfile passed kMaxRecordBytes; molBlock is cut
};

// Why a record cannot be read as it stands, before its molfile is read:
// empty when nothing is wrong with its frame.
std::string recordFrameProblem(const SdfRecord& record);

class SdfRecordSplitter {
 public:
  static constexpr std::size_t kMaxRecordBytes = std::size_t{16} << 20;

  explicit SdfRecordSplitter(std::function<void(const SdfRecord&)> onRecord) : onRecord_(std::move(onRecord)) {}

  // The file's next bytes; a record is handed on as soon as its "$$$$" line ends.
  void add(std::string_view bytes);
  // The end of the file: the last line and the last record, if any.
  void finish();
  std::size_t records() const { return number_; }

 private:
  void takeLine(std::string_view line);
  void closeRecord(bool ended);

  std::function<void(const SdfRecord&)> onRecord_;
  std::string partialLine_;
  bool lineTooLong_ = false;  // the line being read passed kMaxRecordBytes and is not kept
  SdfRecord current_;
  bool hasContent_ = false;   // a line that is not blank: blank stretches are no records
  std::size_t number_ = 0;
};

}  // namespace thornring::cli
