#pragma once
// Reading a file the help names: only a regular file (links are followed to
// what they point at), and never more than a given number of bytes. A FIFO
// would stall the window until someone writes to it, and a device such as
// /dev/zero would never end; a file that grows while it is read is cut off.

#include <QByteArray>
#include <QString>

#include <optional>

namespace thornring::help {

// The file's bytes; on failure nothing, with the reason in *reason
// ("it is not a regular file", "it is larger than 8 MB", or the system's words).
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason);

// "8 MB", "512 KB", "100 bytes": a size limit as a reader sees it.
QString sizeInWords(qint64 bytes);

}  // namespace thornring::help
