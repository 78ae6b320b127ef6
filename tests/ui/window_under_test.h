#pragma once
// A main window shown off screen, with the engines replaced by a recorder and
// message boxes replaced by a list of the messages, so tests never block.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <memory>

#include "core/question.h"
#include "ui/form_main.h"
#include "ui/help_launcher.h"

class WindowUnderTest {
 public:
  WindowUnderTest() : form(std::make_unique<thornring::ui::FormMain>()) {
    form->setDecider([this](const thornring::Question& q) {
      questions.append(q);
      return verdict;
    });
    form->setProblemReporter([this](const QString& message) { problems.append(message); });
    form->setHelpViewerProgram([] { return QStringLiteral(THORNRING_HELP_VIEWER); });
    form->show();
  }

  template <typename Widget = QWidget>
  Widget* find(const char* name) const {
    return form->findChild<Widget*>(QString::fromLatin1(name));
  }

  // Presses near the left end, where an option's or a check box's mark is.
  void click(const char* name) const {
    QAbstractButton* button = find<QAbstractButton>(name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }

  void choose(const char* list, int position) const {
    find<QComboBox>(list)->setCurrentIndex(position);
  }

  // Clicks whatever brings the value list `list` on screen.
  void bringOnScreen(const QByteArray& list) const {
    for (const char* option : clicksToShow(list)) click(option);
  }

  QString answer() const { return find<QLabel>("LAnswer")->text(); }

  // Puts an answer on screen so that its clearing can be seen.
  void showAnAnswer() {
    verdict = 1;
    form->Bttn_Click();
  }

  bool onScreen(const char* name) const { return find(name)->isVisibleTo(form.get()); }

  static QList<const char*> clicksToShow(const QByteArray& list) {
    if (list.startsWith("Cm")) return {};
    if (list.startsWith("CEZg")) return {"OEZg"};
    if (list.startsWith("CEModZg")) return {"OEModZg"};
    if (list.startsWith("CERandic")) return {"OERandic"};
    if (list.startsWith("CN")) return {"OV", "XVTypes"};
    if (list == "CVNV") return {"OV", "XVNV"};
    if (list == "CVZg") return {"OV", "XVZg"};
    return {"OV", "XVModZg"};  // CVModZg1, CVModZg2
  }

  std::unique_ptr<thornring::ui::FormMain> form;
  QList<thornring::Question> questions;
  QStringList problems;
  std::int16_t verdict = 0;
};

// What the help viewer running for the window was started with; empty when none runs.
inline QStringList helpViewerArguments(const thornring::ui::FormMain& form,
                                       thornring::ui::HelpLauncher::Place place = thornring::ui::HelpLauncher::Place::Viewer) {
  const QProcess* viewer = form.helpLauncher()->running(place);
  return viewer ? viewer->arguments() : QStringList();
}
