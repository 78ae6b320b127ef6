#include "ui/help_launcher.h"

#include <QFileInfo>

#include <memory>

namespace thornring::ui {

namespace {
// A viewer's reason is a sentence or two; more is cut.
constexpr qsizetype kMostReasonCharacters = 600;
constexpr int kStopWaitMilliseconds = 2000;

// What the process wrote to standard error since last asked, kept as the
// last kKeptErrorBytes of all it wrote.
void keepTail(QByteArray& tail, QProcess& process) {
  tail += process.readAllStandardError();
  if (tail.size() > HelpLauncher::kKeptErrorBytes) tail.remove(0, tail.size() - HelpLauncher::kKeptErrorBytes);
}
}  // namespace

HelpLauncher::HelpLauncher(QObject* parent) : QObject(parent) {}

HelpLauncher::~HelpLauncher() {
  stop(Place::Viewer);
  stop(Place::Popup);
}

void HelpLauncher::start(Place place, const QString& program, const QStringList& arguments) {
  stop(place);
  auto* process = new QProcess(this);
  processes_[index(place)] = process;
  process->setStandardOutputFile(QProcess::nullDevice());
  connect(process, &QProcess::errorOccurred, this, [this, process, program](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    emit problem(tr("The help viewer %1 cannot be started: %2.").arg(program, process->errorString()));
  });
  auto errorTail = std::make_shared<QByteArray>();
  connect(process, &QProcess::readyReadStandardError, this, [process, errorTail] { keepTail(*errorTail, *process); });
  connect(process, &QProcess::finished, this,
          [this, process, errorTail](int exitCode, QProcess::ExitStatus status) {
            keepTail(*errorTail, *process);
            reportEnd(process, *errorTail, exitCode, status);
          });
  process->start(program, arguments);
}

// What was replaced is ended quietly: its end is no problem of the user's.
void HelpLauncher::stop(Place place) {
  QProcess*& process = processes_[index(place)];
  if (!process) return;
  process->disconnect(this);
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    process->waitForFinished(kStopWaitMilliseconds);
  }
  process->deleteLater();
  process = nullptr;
}

void HelpLauncher::reportEnd(QProcess* process, const QByteArray& errorTail, int exitCode, QProcess::ExitStatus status) {
  // The viewer's reason is its last line; Qt's own notes may come before it.
  const QStringList lines = QString::fromLocal8Bit(errorTail).split(u'\n', Qt::SkipEmptyParts);
  const QString reason = lines.isEmpty() ? QString() : lines.back().trimmed().left(kMostReasonCharacters);
  const QString name = QFileInfo(process->program()).fileName();
  for (QProcess*& held : processes_)
    if (held == process) held = nullptr;
  process->deleteLater();
  if (status == QProcess::CrashExit)
    emit problem(tr("The help viewer %1 ended unexpectedly.").arg(name));
  else if (exitCode != 0)
    emit problem(reason.isEmpty() ? tr("The help viewer %1 ended with status %2.").arg(name).arg(exitCode) : reason);
}

}  // namespace thornring::ui
