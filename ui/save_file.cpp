/*
 * Passes a path and its bytes to writeUserFile and turns an InputError into false plus a sentence
 * for display.
 */
#include "ui/save_file.h"

#include <QFile>

#include "core/errors.h"
#include "core/user_file.h"

namespace thornring::ui {

bool saveUserFile(const QString& path, const QByteArray& bytes, QString* problem) {
  try {
    writeUserFile(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
  } catch (const InputError& e) {
    if (problem) {
      *problem = QString::fromUtf8(e.what());
      // An empty message has no first character to capitalise.
      if (!problem->isEmpty()) (*problem)[0] = (*problem)[0].toUpper();
      *problem += QLatin1Char('.');
    }
    return false;
  }
}

}  // namespace thornring::ui
