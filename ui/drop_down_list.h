#pragma once
// A value list of numerals "0" ... last, the number at position k being k.
// It announces its opening, so the window can react to the user looking at the
// list even when the selection is then left unchanged; it turns Return or
// Enter into a request to ask the question; and digits typed into it, closed
// or open, select exactly the number they make.

#include <QComboBox>
#include <QElapsedTimer>
#include <QString>
#include <optional>

class QKeyEvent;

namespace thornring::ui {

// Digits typed one after another make one number; a pause longer than the
// application's keyboard input interval starts a new one.
class TypedNumber {
 public:
  // The number made by the digits so far and `digit`, if it is at most
  // `last`; otherwise nothing, and the digit is forgotten.
  std::optional<int> add(int digit, int last);

 private:
  QString digits_;
  QElapsedTimer sinceLastDigit_;
};

class DropDownList : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  void showPopup() override;

 signals:
  void dropDown();
  void returnPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the key was a digit and has been dealt with.
  bool takeDigit(const QKeyEvent& key);
  void selectTyped(int number);

  TypedNumber typed_;
  bool watchingOpenList_ = false;
};

}  // namespace thornring::ui
