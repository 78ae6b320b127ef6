#include "core/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

#include "core/errors.h"
#include "core/shown_text.h"

namespace thornring {

namespace {

std::string quoted(const std::string& path) { return "'" + shownInput(path) + "'"; }

// The system's reason in the words of a message: "permission denied".
std::string reasonOf(int error) {
  switch (error) {
    case ENOENT: return "no such file";
    case EACCES:
    case EPERM: return "permission denied";
    case ENOTDIR: return "a part of the path is not a folder";
    case EISDIR: return "it is a directory, not a file";
    case ENAMETOOLONG: return "the name is too long";
    case ELOOP: return "the links lead round in a circle";
    case ENOSPC: return "no space left on the device";
    case EFBIG: return "the file would be larger than allowed";
    case EDQUOT: return "the disk quota is used up";
    case EROFS: return "the file system is read-only";
    default: break;
  }
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// "a FIFO", "a character device": what stands where a file was expected.
std::string kindOf(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return "a directory";
  if (S_ISFIFO(status.st_mode)) return "a FIFO";
  if (S_ISCHR(status.st_mode)) return "a character device";
  if (S_ISBLK(status.st_mode)) return "a block device";
  if (S_ISSOCK(status.st_mode)) return "a socket";
  return "not a regular file";
}

[[noreturn]] void notRegular(const std::string& path, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) throw InputError(quoted(path) + " is a directory, not a file");
  throw InputError(quoted(path) + " is " + kindOf(status) + ", not a regular file");
}

// Closes a descriptor however the work on it ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the error a delayed write may only show here.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

std::string tooLarge(const std::string& path, std::size_t maxBytes) {
  return quoted(path) + " is larger than " + sizeInWords(maxBytes);
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a link points at, relative links taken from the link's folder. One
// level is enough: stat() below follows any further links itself.
std::string linkTarget(const std::string& link) {
  std::string target(4096, '\0');
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
  if (length < 0) throw InputError(quoted(link) + ": " + reasonOf(errno));
  target.resize(static_cast<std::size_t>(length));
  if (!target.empty() && target[0] != '/') target = folderOf(link) + "/" + target;
  return target;
}

// A new file beside the target that nobody else has opened.
Descriptor createTemporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> serial{0};
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folderOf(target) + "/." + nameOf(target) + "." + std::to_string(::getpid()) + "." +
           std::to_string(serial++) + "." + std::to_string(entropy() % 1000000);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return Descriptor(fd);
    if (errno != EEXIST) {
      const int error = errno;
      throw InputError("cannot write " + quoted(target) + ": " +
                       (error == ENOENT ? "its folder does not exist" : reasonOf(error)));
    }
  }
  throw InputError("cannot write " + quoted(target) + ": no temporary name is free beside it");
}

// 0, or the errno of the first write that failed.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

std::string sizeInWords(std::size_t bytes) {
  constexpr std::size_t kKibi = 1024;
  if (bytes >= kKibi * kKibi && bytes % (kKibi * kKibi) == 0) return std::to_string(bytes / (kKibi * kKibi)) + " MiB";
  if (bytes >= kKibi && bytes % kKibi == 0) return std::to_string(bytes / kKibi) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// The path is examined before it is opened, since opening some devices
// already acts on them; it is opened without blocking, so that a FIFO put in
// its place meanwhile cannot stall the open, and what was opened is examined
// again before a byte is read.
void readUserFileInChunks(const std::string& path, std::size_t maxBytes,
                          const std::function<void(std::string_view)>& piece) {
  if (path.empty()) throw InputError("the file name is empty");
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw InputError(quoted(path) + ": " + reasonOf(errno));
  if (!S_ISREG(status.st_mode)) notRegular(path, status);
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) throw InputError(quoted(path) + ": " + reasonOf(errno));
  if (::fstat(file.get(), &status) != 0) throw InputError(quoted(path) + ": " + reasonOf(errno));
  if (!S_ISREG(status.st_mode)) notRegular(path, status);
  if (static_cast<unsigned long long>(status.st_size) > maxBytes) throw InputError(tooLarge(path, maxBytes));
  std::string buffer(std::min(kUserFileChunk, maxBytes + 1), '\0');
  std::size_t total = 0;
  while (true) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw InputError(quoted(path) + ": " + reasonOf(errno));
    if (got == 0) return;
    total += static_cast<std::size_t>(got);
    // A file that grew while it was read.
    if (total > maxBytes) throw InputError(tooLarge(path, maxBytes));
    piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
}

std::string readUserFile(const std::string& path, std::size_t maxBytes) {
  std::string bytes;
  readUserFileInChunks(path, maxBytes, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void writeUserFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) throw InputError("the file name is empty");
  std::string target = path;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) target = linkTarget(path);
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) throw InputError("cannot write " + quoted(path) + ": " + reasonOf(errno));
  if (exists && !S_ISREG(status.st_mode)) notRegular(path, status);

  std::string temporary;
  Descriptor file = createTemporary(target, temporary);
  int error = writeAll(file.get(), bytes);
  if (!error && exists && ::fchmod(file.get(), status.st_mode & 07777) != 0) error = errno;
  if (!error && ::fsync(file.get()) != 0) error = errno;
  if (!error && file.close() != 0) error = errno;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    throw InputError("cannot write " + quoted(path) + ": " + reasonOf(error));
  }
}

}  // namespace thornring
