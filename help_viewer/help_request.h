#pragma once
// What the help viewer is asked to show, from its command line:
//   thornring-help FILE                 the contents and index
//   thornring-help FILE --topic N       topic N in the viewer
//   thornring-help FILE --popup N [--at X,Y]   topic N in a pop-up at a point of the screen

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace thornring::help {

struct HelpRequest {
  QString file;
  int topic = 0;  // 0: the contents page
  bool popup = false;
  std::optional<QPoint> at;  // where a pop-up goes; the pointer's place when absent
};

// The request the arguments (without the program's name) make, or nothing
// with the reason in *problem.
std::optional<HelpRequest> readHelpRequest(const QStringList& arguments, QString* problem);

}  // namespace thornring::help
