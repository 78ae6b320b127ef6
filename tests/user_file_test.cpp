// The guard on files the user names: what is read and refused, and that a
// write replaces a file whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/errors.h"
#include "core/user_file.h"

namespace thornring {
namespace {

// Gives a test its own new directory under /tmp and deletes it with everything in it when the
// test's scope ends, also after a failed ASSERT. Tests build paths with the / operator and compare
// entries() with the number of files they made, which shows up a temporary file left behind by a
// write.
class Folder {
 public:
  Folder() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/thornring-files-XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  // Plain joining, so an empty name gives the folder's own path with a slash at the end; the read
  // test uses that as its directory case.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::size_t entries() const {
    // Counts direct children only, without "." and ".."; a link or a FIFO counts as one.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::string path_;
};

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller goes on.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Turns either outcome into one string to compare. The "read: " prefix keeps a file's text from
// passing for an error message, and an exception other than InputError escapes and fails the test.
std::string readMessage(const std::string& path, std::size_t maxBytes) {
  try {
    return "read: " + readUserFile(path, maxBytes);
  } catch (const InputError& e) {
    return e.what();
  }
}

std::string writeMessage(const std::string& path, const std::string& text) {
  try {
    writeUserFile(path, text);
    return "(written)";
  } catch (const InputError& e) {
    return e.what();
  }
}

TEST(UserFile, ReadsOnlyRegularFilesWithinTheirSize) {
  const Folder folder;
  put(folder / "a.mol", "twelve bytes");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  ::symlink((folder / "a.mol").c_str(), (folder / "link.mol").c_str());
  struct Case {
    std::string path;
    std::size_t maxBytes;
    std::string want;
  };
  // The limit is inclusive: the text is 12 bytes long, so 12 reads it and 11 refuses it. The FIFO
  // and /dev/zero must be refused by their kind, since reading the one could block and the other
  // has no end.
  const Case cases[] = {
      {folder / "a.mol", 100, "read: twelve bytes"},
      {folder / "a.mol", 12, "read: twelve bytes"},
      {folder / "a.mol", 11, "'" + (folder / "a.mol") + "' is larger than 11 bytes"},
      {folder / "link.mol", 100, "read: twelve bytes"},
      {folder / "missing.mol", 100, "'" + (folder / "missing.mol") + "': no such file"},
      {folder / "a.mol/x", 100, "'" + (folder / "a.mol/x") + "': a part of the path is not a folder"},
      {folder / "", 100, "'" + (folder / "") + "' is a directory, not a file"},
      {folder / "fifo", 100, "'" + (folder / "fifo") + "' is a FIFO, not a regular file"},
      {"/dev/zero", 100, "'/dev/zero' is a character device, not a regular file"},
      {"", 100, "the file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(readMessage(c.path, c.maxBytes), c.want);
  }
}

// A large file comes in pieces of bounded size that join into the file.
TEST(UserFile, ReadsInBoundedPieces) {
  const Folder folder;
  std::string text;
  // The numbers make each stretch of text different, so a lost, repeated or swapped piece shows in
  // the comparison. The loop ends at or just past three chunks and 17 bytes, which gives three
  // full pieces and a short fourth.
  for (int i = 0; text.size() < 3 * kUserFileChunk + 17; ++i) text += std::to_string(i) + "\n";
  put(folder / "big.sdf", text);
  std::string joined;
  std::size_t pieces = 0, largest = 0;
  readUserFileInChunks(folder / "big.sdf", text.size(), [&](std::string_view piece) {
    joined += piece;
    ++pieces;
    largest = std::max(largest, piece.size());
  });
  EXPECT_EQ(joined, text);
  EXPECT_EQ(pieces, 4u);
  EXPECT_EQ(largest, kUserFileChunk);
  // One byte under the file's size is already too small a limit.
  EXPECT_THROW(readUserFileInChunks(folder / "big.sdf", text.size() - 1, [](std::string_view) {}), InputError);
}

// Permissions mean nothing to root, which CI may be.
TEST(UserFile, APermissionRefusalHasItsOwnReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const Folder folder;
  put(folder / "secret.mol", "x");
  ::chmod((folder / "secret.mol").c_str(), 0);
  // The folder can still be removed afterwards, because deleting a file needs rights on its
  // directory and not on the file.
  EXPECT_EQ(readMessage(folder / "secret.mol", 100), "'" + (folder / "secret.mol") + "': permission denied");
}

TEST(UserFile, WritesNewFilesAndReplacesOldOnesWhole) {
  const Folder folder;
  EXPECT_EQ(writeMessage(folder / "new.csv", "a,b\n"), "(written)");
  EXPECT_EQ(contents(folder / "new.csv"), "a,b\n");

  put(folder / "old.csv", "the old table\n");
  ::chmod((folder / "old.csv").c_str(), 0640);
  EXPECT_EQ(writeMessage(folder / "old.csv", "the new table\n"), "(written)");
  EXPECT_EQ(contents(folder / "old.csv"), "the new table\n");
  struct stat status {};
  ::stat((folder / "old.csv").c_str(), &status);
  // The mask drops the file type bits and keeps the permissions, which must survive the
  // replacement.
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  // A link is followed: its target is replaced and the link stays a link.
  ::symlink("old.csv", (folder / "link.csv").c_str());
  // The link's target is relative, so it resolves against the link's own folder and not the
  // working directory.
  EXPECT_EQ(writeMessage(folder / "link.csv", "through the link\n"), "(written)");
  EXPECT_EQ(contents(folder / "old.csv"), "through the link\n");
  ::lstat((folder / "link.csv").c_str(), &status);
  // lstat describes the link itself, where stat would follow it and report old.csv.
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(folder.entries(), 3u) << "no temporary file is left";
}

TEST(UserFile, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
  const Folder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "sub");
  struct Case {
    std::string path;
    std::string want;
  };
  const Case cases[] = {
      {folder / "fifo", "'" + (folder / "fifo") + "' is a FIFO, not a regular file"},
      {folder / "sub", "'" + (folder / "sub") + "' is a directory, not a file"},
      {folder / "no/such/folder.csv", "cannot write '" + (folder / "no/such/folder.csv") + "': its folder does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(writeMessage(c.path, "text"), c.want);
  }
  struct stat status {};
  ::stat((folder / "fifo").c_str(), &status);
  // A replacement by renaming would have put a regular file in the FIFO's place.
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // Just the FIFO and "sub": the refused write did not create the missing folders "no/such"
  // either.
  EXPECT_EQ(folder.entries(), 2u);
}

// A write that fails part way (a size limit stands in for a full disk)
// leaves the old file exactly as it was, and no temporary file beside it.
TEST(UserFile, AFailedWriteLosesNothing) {
  const Folder folder;
  put(folder / "kept.svg", "the old drawing\n");
  // The size limit holds for a whole process and a lowered hard limit can't normally be raised
  // again, so a child takes it and the test process stays unlimited.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit in bytes. With SIGXFSZ ignored, passing it makes the write fail with an
    // error instead of killing the child.
    const rlimit limit{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 5000 bytes against a limit of 1000. The child reports through its exit code, as a failed
    // EXPECT there would not reach the parent, and _exit skips the destructor of its copy of
    // folder, which would delete the directory the parent still checks.
    const std::string message = writeMessage(folder / "kept.svg", std::string(5000, 'x'));
    ::_exit(message == "cannot write '" + (folder / "kept.svg") + "': the file would be larger than allowed" ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first; a child killed
  // by a signal fails here too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(contents(folder / "kept.svg"), "the old drawing\n");
  EXPECT_EQ(folder.entries(), 1u);
}

TEST(UserFile, SizesInWords) {
  // 16u << 20 is 16 * 1048576 bytes and 512u << 10 is 512 * 1024; 100 is below one KiB and stays
  // in bytes.
  EXPECT_EQ(sizeInWords(16u << 20), "16 MiB");
  EXPECT_EQ(sizeInWords(512u << 10), "512 KiB");
  EXPECT_EQ(sizeInWords(100), "100 bytes");
}

}  // namespace
}  // namespace thornring
