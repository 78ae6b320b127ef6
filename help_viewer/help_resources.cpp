/*
 * Answers a page's requests for pictures and style sheets. load() takes the bytes from a data URL
 * or from a file that fileInFolder() accepts, charges them to the page's remaining budget, and
 * turns them into the kind of value the requested type calls for. setFolder() must come before any
 * file can be found, and startPage() before each page to renew the budget.
 */
#include "help_viewer/help_resources.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <optional>

#include "help_viewer/regular_file.h"

namespace thornring::help {

namespace {

bool isDataUrl(const QUrl& name) { return name.scheme().compare(u"data", Qt::CaseInsensitive) == 0; }

// "data:[type][;base64],payload": the resource written into the page itself.
std::optional<QByteArray> bytesOfDataUrl(const QUrl& name, qint64 maxBytes) {
  // The escapes are kept here and decoded once below, after the first comma has split header from
  // payload; an escaped comma in the header cannot split it early.
  const QByteArray written = name.path(QUrl::FullyEncoded).toLatin1();
  const qsizetype comma = written.indexOf(',');
  if (comma < 0) return std::nullopt;
  const QByteArray header = written.first(comma);
  const QByteArray payload = written.sliced(comma + 1);
  // Base64 text may itself carry escapes, such as %2B for "+", so those are undone first.
  QByteArray bytes = header.endsWith(";base64") ? QByteArray::fromBase64(QByteArray::fromPercentEncoding(payload))
                                                : QByteArray::fromPercentEncoding(payload);
  if (bytes.size() > maxBytes) return std::nullopt;
  return bytes;
}

QImage transparentPixel() {
  QImage pixel(1, 1, QImage::Format_ARGB32);
  pixel.fill(Qt::transparent);
  return pixel;
}

QImage imageFrom(const std::optional<QByteArray>& bytes) {
  if (!bytes) return transparentPixel();
  QBuffer buffer;
  buffer.setData(*bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The limit is static in QImageReader, so it holds for the whole process. A picture that needs
  // more reads as null and becomes the transparent pixel.
  reader.setAllocationLimit(HelpResources::kMaxImageMegabytes);
  const QImage image = reader.read();
  return image.isNull() ? transparentPixel() : image;
}

}  // namespace

void HelpResources::setFolder(const QString& folder) { folder_ = QDir(folder).canonicalPath(); }

QVariant HelpResources::load(int type, const QUrl& name) {
  // With 300 KB left for the page, a resource may take 300 KB, not the full 1 MB; the subtraction
  // below therefore cannot go under zero.
  const qint64 cap = std::min(kMaxBytesPerResource, bytesLeft_);
  std::optional<QByteArray> bytes;
  if (isDataUrl(name)) {
    bytes = bytesOfDataUrl(name, cap);
  } else if (const QString file = fileInFolder(name); !file.isEmpty() && cap > 0) {
    bytes = readRegularFile(file, cap, nullptr);
  }
  if (bytes) bytesLeft_ -= bytes->size();

  switch (type) {
    case QTextDocument::ImageResource:
      return imageFrom(bytes);
    case QTextDocument::StyleSheetResource:
      return bytes ? QString::fromUtf8(*bytes) : QString();
    default:
      return bytes ? *bytes : QByteArray();
  }
}

// The canonical path of a file the name leads to inside the folder, or empty.
QString HelpResources::fileInFolder(const QUrl& name) const {
  if (folder_.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || name.hasQuery() ||
      name.hasFragment())
    return {};
  // Decoded before the checks, so that "%2e%2e/" is seen as a ".." step. Whole segments are
  // compared: "a..b.css" passes, "a/../b.css" does not.
  const QString relative = name.path(QUrl::FullyDecoded);
  if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(u'\\') ||
      relative.startsWith(u':') || relative.split(u'/').contains(u".."))
    return {};
  // Resolves symbolic links, and is empty when the file does not exist.
  const QString file = QFileInfo(QDir(folder_).filePath(relative)).canonicalFilePath();
  // The added slash keeps a folder "/docs/help" from matching "/docs/help2/x.png".
  if (file.isEmpty() || !file.startsWith(folder_ + u'/')) return {};
  return file;
}

}  // namespace thornring::help
