#pragma once
// Runs the built thornring-ask as a child process with its standard streams
// set up as a test needs them: pipes, a directory, /dev/full, closed, or a
// pipe whose reader is gone (with SIGPIPE ignored, so writes fail with EPIPE,
// or left at its default as a shell leaves it, `| head -1`).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace thornring::cli::process {

enum class Input { Pipe, Directory, Closed };
enum class Output { Pipe, DevFull, Closed, ReaderGone, ReaderGoneDefaultSigpipe };

struct Launch {
  std::vector<std::string> args;
  std::string input = {};
  Input in = Input::Pipe;
  Output out = Output::Pipe;
  // When set, the largest file the child may write, in bytes (RLIMIT_FSIZE,
  // with SIGXFSZ ignored so that the write fails as on a full disk).
  std::optional<rlim_t> fileSizeLimit = std::nullopt;
};

struct Finished {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

class AskProcess {
 public:
  explicit AskProcess(const Launch& launch) {
    // A child that stops reading early must not end the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2];
    if (launch.in == Input::Pipe) ::pipe(inPipe);
    const bool readerGone = launch.out == Output::ReaderGone || launch.out == Output::ReaderGoneDefaultSigpipe;
    if (launch.out == Output::Pipe || readerGone) ::pipe(outPipe);
    ::pipe(errPipe);
    if (readerGone) ::close(std::exchange(outPipe[0], -1));
    pid_ = ::fork();
    if (pid_ == 0) child(launch, inPipe, outPipe, errPipe);
    closeIfOpen(inPipe[0]);
    closeIfOpen(outPipe[1]);
    ::close(errPipe[1]);
    in_ = inPipe[1];
    out_ = outPipe[0];
    err_ = errPipe[0];
  }
  ~AskProcess() {
    closeInput();
    closeIfOpen(out_);
    closeIfOpen(err_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  void send(std::string_view text) {
    while (!text.empty()) {
      const ssize_t n = ::write(in_, text.data(), text.size());
      if (n <= 0) return;
      text.remove_prefix(static_cast<size_t>(n));
    }
  }
  void closeInput() { closeIfOpen(in_); }

  // One line of standard output, waiting at most `seconds` for it: the
  // answer must come while the input is still open.
  std::optional<std::string> readLine(int seconds) {
    while (pending_.find('\n') == std::string::npos) {
      pollfd fd{out_, POLLIN, 0};
      if (::poll(&fd, 1, seconds * 1000) <= 0) return std::nullopt;
      char buffer[4096];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<size_t>(n));
    }
    const size_t newline = pending_.find('\n');
    std::string line = pending_.substr(0, newline);
    pending_.erase(0, newline + 1);
    return line;
  }

  // Sends `input`, closes the input and collects everything until the end.
  Finished finish(std::string_view input = {}) {
    Finished result;
    result.out = std::exchange(pending_, "");
    if (input.empty()) closeInput();
    if (in_ >= 0) ::fcntl(in_, F_SETFL, O_NONBLOCK);
    while (out_ >= 0 || err_ >= 0) {
      std::vector<pollfd> fds;
      if (out_ >= 0) fds.push_back({out_, POLLIN, 0});
      if (err_ >= 0) fds.push_back({err_, POLLIN, 0});
      if (in_ >= 0) fds.push_back({in_, POLLOUT, 0});
      ::poll(fds.data(), fds.size(), -1);
      for (const auto& fd : fds) {
        if (!fd.revents) continue;
        if (fd.fd == in_) {
          const ssize_t n = ::write(in_, input.data(), input.size());
          if (n > 0) input.remove_prefix(static_cast<size_t>(n));
          if (n < 0 && errno != EAGAIN) input = {};
          if (input.empty()) closeInput();
          continue;
        }
        char buffer[65536];
        const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n > 0) (fd.fd == out_ ? result.out : result.err).append(buffer, static_cast<size_t>(n));
        else closeIfOpen(fd.fd == out_ ? out_ : err_);
      }
    }
    closeInput();
    int status = 0;
    ::waitpid(std::exchange(pid_, -1), &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
  }

 private:
  [[noreturn]] static void child(const Launch& launch, int inPipe[2], int outPipe[2], int errPipe[2]) {
    ::signal(SIGPIPE, launch.out == Output::ReaderGone ? SIG_IGN : SIG_DFL);
    switch (launch.in) {
      case Input::Pipe: ::dup2(inPipe[0], 0); break;
      case Input::Directory: ::dup2(::open("/", O_RDONLY | O_DIRECTORY), 0); break;
      case Input::Closed: ::close(0); break;
    }
    switch (launch.out) {
      case Output::Pipe:
      case Output::ReaderGone:
      case Output::ReaderGoneDefaultSigpipe: ::dup2(outPipe[1], 1); break;
      case Output::DevFull: ::dup2(::open("/dev/full", O_WRONLY), 1); break;
      case Output::Closed: ::close(1); break;
    }
    ::dup2(errPipe[1], 2);
    if (launch.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Every other descriptor goes, so that the parent sees the ends of the pipes.
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    std::vector<char*> argv{const_cast<char*>(THORNRING_ASK_PATH)};
    for (const auto& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(THORNRING_ASK_PATH, argv.data());
    ::_exit(127);
  }
  static void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(std::exchange(fd, -1));
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_;
};

inline Finished run(const Launch& launch) {
  AskProcess process(launch);
  return process.finish(launch.input);
}

}  // namespace thornring::cli::process
