// thornring-help: the help viewer, a program of its own. The window starts it
// for the Help menu, F1 and "What's This?"; a damaged help file can then at
// worst stall or end this viewer, never the window.
//
// It ends with status 0 when its window closes, 1 when the help file cannot
// be shown (the reason on standard error, a sentence that names the file, as
// the last line), and 2 when its arguments are wrong.

#include <QApplication>
#include <QCursor>
#include <QFileInfo>

#include <cstdio>

#include "help_viewer/help_file.h"
#include "help_viewer/help_request.h"
#include "help_viewer/help_viewer.h"

namespace {

int fail(int status, const QString& message) {
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  using namespace thornring::help;

  QString problem;
  const auto request = readHelpRequest(QApplication::arguments().mid(1), &problem);
  if (!request)
    return fail(2, QStringLiteral("thornring-help: %1.\nusage: thornring-help FILE [--topic N] [--popup N [--at X,Y]]")
                       .arg(problem));
  auto file = HelpFile::load(request->file, &problem);
  if (!file) return fail(1, problem);
  const QString folder = QFileInfo(request->file).absolutePath();

  if (request->popup) {
    const HelpTopic* topic = file->topic(request->topic);
    if (!topic) return fail(1, HelpFile::noSuchTopic(request->file, request->topic));
    HelpPopup popup(*file, *topic, folder);
    QObject::connect(&popup, &HelpPopup::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    popup.showAt(request->at.value_or(QCursor::pos()));
    return app.exec();
  }

  HelpViewer viewer(*std::move(file), request->file);
  if (request->topic != 0)
    viewer.showTopic(request->topic);
  else
    viewer.showContents();
  viewer.show();
  return app.exec();
}
