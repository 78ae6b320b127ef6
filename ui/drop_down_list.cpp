#include "ui/drop_down_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace thornring::ui {

namespace {

// The digit a key stands for, from the main keys or the keypad; -1 for any
// other key or when a modifier such as Ctrl is held.
int digitOf(const QKeyEvent& key) {
  if (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return -1;
  if (key.key() < Qt::Key_0 || key.key() > Qt::Key_9) return -1;
  return key.key() - Qt::Key_0;
}

bool isReturn(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         !(key.modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

std::optional<int> TypedNumber::add(int digit, int last) {
  const bool paused = !sinceLastDigit_.isValid() ||
                      sinceLastDigit_.elapsed() > QApplication::keyboardInputInterval();
  sinceLastDigit_.start();
  if (paused) digits_.clear();

  const QString candidate = digits_ + QChar(u'0' + digit);
  bool valid = false;
  const int number = candidate.toInt(&valid);
  if (!valid || number > last) return std::nullopt;
  digits_ = candidate;
  return number;
}

void DropDownList::showPopup() {
  emit dropDown();
  // The open list's keys go to its view; this filter sees them before the
  // view's own search by first letters, which would take "1" for "10".
  if (!watchingOpenList_) {
    view()->installEventFilter(this);
    watchingOpenList_ = true;
  }
  QComboBox::showPopup();
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
  if (isReturn(*event)) {
    event->accept();
    emit returnPressed();
    return;
  }
  if (takeDigit(*event)) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress &&
      takeDigit(*static_cast<QKeyEvent*>(event)))
    return true;
  return QComboBox::eventFilter(watched, event);
}

bool DropDownList::takeDigit(const QKeyEvent& key) {
  const int digit = digitOf(key);
  if (digit < 0) return false;
  if (const std::optional<int> number = typed_.add(digit, count() - 1)) selectTyped(*number);
  return true;
}

void DropDownList::selectTyped(int number) {
  setCurrentIndex(number);
  // An open list shows the number highlighted; a list never opened has no view yet.
  if (watchingOpenList_ && view()->isVisible()) {
    const QModelIndex entry = model()->index(number, modelColumn(), rootModelIndex());
    view()->setCurrentIndex(entry);
    view()->scrollTo(entry);
  }
}

}  // namespace thornring::ui
