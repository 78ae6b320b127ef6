#pragma once
// Files the user names, read and written through one guard each.
//
// Reading takes only a regular file (links are followed to what they point
// at), opened without blocking and never more than a given number of bytes:
// a FIFO would wait for a writer, a device such as /dev/zero would never end.
//
// Writing goes to a new file beside the target, which then replaces it in
// one step: a failed write (a full disk, a size limit) leaves the old file
// exactly as it was. Only a regular file is ever replaced; a device, a FIFO
// or a directory in its place is refused, never turned into a file.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace thornring {

// The file's bytes. Throws InputError with one sentence quoting the path:
// "'a.mol': no such file", "'dir' is a directory, not a file",
// "'a.mol': permission denied", "'fifo' is a FIFO, not a regular file",
// "'big.mol' is larger than 16 MiB".
std::string readUserFile(const std::string& path, std::size_t maxBytes);

// The same file handed over in pieces, in order, each at most kUserFileChunk
// bytes: memory stays at one piece however large the file. The same checks
// and messages as readUserFile; a file that grows beyond maxBytes while it is
// read is refused after the pieces already handed over.
inline constexpr std::size_t kUserFileChunk = std::size_t{64} << 10;
void readUserFileInChunks(const std::string& path, std::size_t maxBytes,
                          const std::function<void(std::string_view)>& piece);

// Replaces (or creates) the file with `bytes`. An existing file keeps its
// permissions; a link is followed and its target replaced. Throws InputError
// with the reason, the old file untouched and no temporary file left.
void writeUserFile(const std::string& path, std::string_view bytes);

// "16 MiB", "512 KiB", "100 bytes": a size limit as a reader sees it.
std::string sizeInWords(std::size_t bytes);

}  // namespace thornring
