#pragma once
// Starts the help viewer, a program of its own, for the Help menu, F1 and
// "What's This?". The viewer and the pop-up each have a place: a new request
// replaces what runs there, so a viewer stalled by a damaged file is ended by
// the next request. A viewer that cannot start, or ends with an error, is
// reported in words: its own on standard error where it gave any. Of its
// standard error only the last kKeptErrorBytes are kept, read as they come,
// so that a viewer writing without end cannot fill the window's memory.

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <array>

namespace thornring::ui {

class HelpLauncher : public QObject {
  Q_OBJECT

 public:
  enum class Place { Viewer, Popup };
  // The viewer's reason is its last line: a few lines before it are plenty.
  static constexpr qsizetype kKeptErrorBytes = 16 * 1024;

  explicit HelpLauncher(QObject* parent = nullptr);
  ~HelpLauncher() override;

  void start(Place place, const QString& program, const QStringList& arguments);
  // What runs in the place now, or nullptr.
  QProcess* running(Place place) const { return processes_[index(place)]; }

 signals:
  void problem(const QString& message);

 private:
  static std::size_t index(Place place) { return place == Place::Viewer ? 0 : 1; }
  void stop(Place place);
  void reportEnd(QProcess* process, const QByteArray& errorTail, int exitCode, QProcess::ExitStatus status);

  std::array<QProcess*, 2> processes_{};
};

}  // namespace thornring::ui
