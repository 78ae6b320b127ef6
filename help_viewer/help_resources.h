#pragma once
// What a help page may load. The pictures and style sheets a page names are
// taken only from the page itself (data: URLs) or from the help file's own
// folder: never by an absolute path, a "../" step, a link that leads out of
// the folder, or another scheme. Each file is read as regular_file.h reads,
// with a cap per resource and per page.
//
// Every answer is a value, never "nothing": Qt meets "nothing" by reading the
// named path itself, and a refused picture is a transparent pixel for the same reason.

#include <QString>
#include <QVariant>

class QUrl;

namespace thornring::help {

class HelpResources {
 public:
  static constexpr qint64 kMaxBytesPerResource = 1024 * 1024;
  static constexpr qint64 kMaxBytesPerPage = 8 * 1024 * 1024;
  static constexpr int kMaxImageMegabytes = 16;  // what decoding one picture may allocate

  // The folder of the help file; until one is set nothing is loaded from disk.
  void setFolder(const QString& folder);
  // A new page: what it loads is counted afresh.
  void startPage() { bytesLeft_ = kMaxBytesPerPage; }
  // type is a QTextDocument::ResourceType.
  QVariant load(int type, const QUrl& name);

 private:
  QString fileInFolder(const QUrl& name) const;

  QString folder_;  // canonical, without a trailing separator
  qint64 bytesLeft_ = kMaxBytesPerPage;
};

}  // namespace thornring::help
