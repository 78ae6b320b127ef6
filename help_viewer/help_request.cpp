/*
 * Reads the command line's words once, left to right, into a HelpRequest, then checks what only
 * the whole line can show: that a file was named and that a point came with a pop-up. The first
 * fault ends the reading through refuse(), so a caller gets either a complete request or one
 * reason.
 */
#include "help_viewer/help_request.h"

#include <QCoreApplication>

namespace thornring::help {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("thornring::help::HelpRequest", text); }

std::optional<int> topicNumber(const QString& word) {
  bool isNumber = false;
  const int number = word.toInt(&isNumber);
  // Zero is refused because a request's topic of 0 already means the contents page.
  if (!isNumber || number <= 0) return std::nullopt;
  return number;
}

std::optional<QPoint> pointOf(const QString& word) {
  // "10,20" gives two parts and a point; "10" and "1,2,3" fail on the count, "5," on its empty
  // second number. Negative coordinates pass.
  const QStringList parts = word.split(QLatin1Char(','));
  if (parts.size() != 2) return std::nullopt;
  bool xRead = false;
  bool yRead = false;
  const int x = parts[0].toInt(&xRead);
  const int y = parts[1].toInt(&yRead);
  if (!xRead || !yRead) return std::nullopt;
  return QPoint(x, y);
}

std::optional<HelpRequest> refuse(QString* problem, const QString& why) {
  if (problem) *problem = why;
  return std::nullopt;
}

}  // namespace

std::optional<HelpRequest> readHelpRequest(const QStringList& arguments, QString* problem) {
  HelpRequest request;
  bool topicGiven = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    const bool takesValue = word == u"--topic" || word == u"--popup" || word == u"--at";
    if (takesValue) {
      if (i + 1 == arguments.size()) return refuse(problem, tr("%1 needs a value").arg(word));
      // Stepping i here keeps the value from being read as a word of its own on the next pass.
      const QString& value = arguments[++i];
      if (word == u"--at") {
        if (request.at) return refuse(problem, tr("--at is given more than once"));
        request.at = pointOf(value);
        if (!request.at) return refuse(problem, tr("--at takes a point X,Y, not \"%1\"").arg(value));
        continue;
      }
      // One flag serves both options, so "--topic 5 --popup 6" is refused just as a repeated
      // --topic is.
      if (topicGiven) return refuse(problem, tr("give one of --topic and --popup, once"));
      const auto number = topicNumber(value);
      if (!number) return refuse(problem, tr("%1 takes a positive topic number, not \"%2\"").arg(word, value));
      request.topic = *number;
      request.popup = word == u"--popup";
      topicGiven = true;
    } else if (word.startsWith(u"--") || !request.file.isEmpty()) {
      return refuse(problem, tr("unknown argument \"%1\"").arg(word));
    } else {
      request.file = word;
    }
  }
  if (request.file.isEmpty()) return refuse(problem, tr("name the help file"));
  // Checked after the loop so that --at may stand before --popup.
  if (request.at && !request.popup) return refuse(problem, tr("--at places a pop-up: give --popup N"));
  return request;
}

}  // namespace thornring::help
