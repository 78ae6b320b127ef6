#pragma once
// Every file the window writes goes through here: only a regular file (or a
// new one) is written, and it is replaced only once every byte is on disk,
// so that a full disk or a refused write leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace thornring::ui {

// False, with the reason in *problem as a sentence, when the file could not
// be written.
bool saveUserFile(const QString& path, const QByteArray& bytes, QString* problem);

}  // namespace thornring::ui
