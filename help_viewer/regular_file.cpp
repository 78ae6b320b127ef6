#include "help_viewer/regular_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace thornring::help {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("thornring::help::RegularFile", text); }

void say(QString* reason, const QString& why) {
  if (reason) *reason = why;
}

QString tooLarge(qint64 maxBytes) { return tr("it is larger than %1").arg(sizeInWords(maxBytes)); }

// Reads at most maxBytes + 1, so that a file longer than allowed is noticed
// without reading it all.
std::optional<QByteArray> readCapped(QFile& file, qint64 maxBytes, QString* reason) {
  QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    say(reason, file.errorString());
    return std::nullopt;
  }
  if (bytes.size() > maxBytes) {
    say(reason, tooLarge(maxBytes));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

QString sizeInWords(qint64 bytes) {
  constexpr qint64 kKilo = 1024;
  if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0)
    return tr("%1 MB").arg(bytes / (kKilo * kKilo));
  if (bytes >= kKilo && bytes % kKilo == 0) return tr("%1 KB").arg(bytes / kKilo);
  return tr("%1 bytes").arg(bytes);
}

#ifdef Q_OS_UNIX

namespace {

bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

// Closes the descriptor when the reading is done, whichever way it ends.
struct Descriptor {
  explicit Descriptor(int opened) : fd(opened) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  const int fd;
};

}  // namespace

// The path is examined before it is opened, since opening some devices
// already acts on them; it is opened without blocking, so that a FIFO put in
// its place meanwhile cannot stall the open, and what was opened is examined
// again before a byte is read.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (::stat(name.constData(), &status) != 0) {
    say(reason, qt_error_string(errno));
    return std::nullopt;
  }
  if (!isRegular(status)) {
    say(reason, tr("it is not a regular file"));
    return std::nullopt;
  }
  const Descriptor opened{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (opened.fd < 0) {
    say(reason, qt_error_string(errno));
    return std::nullopt;
  }
  if (::fstat(opened.fd, &status) != 0 || !isRegular(status)) {
    say(reason, tr("it is not a regular file"));
    return std::nullopt;
  }
  if (status.st_size > maxBytes) {
    say(reason, tooLarge(maxBytes));
    return std::nullopt;
  }
  QFile file;
  if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    say(reason, file.errorString());
    return std::nullopt;
  }
  return readCapped(file, maxBytes, reason);
}

#else

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason) {
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    say(reason, tr("it is not a regular file"));
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    say(reason, file.errorString());
    return std::nullopt;
  }
  if (file.size() > maxBytes) {
    say(reason, tooLarge(maxBytes));
    return std::nullopt;
  }
  return readCapped(file, maxBytes, reason);
}

#endif

}  // namespace thornring::help
