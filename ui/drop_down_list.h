#pragma once
// A value list whose opening is announced, so the window can react to the
// user looking at the list even when the selection is then left unchanged.

#include <QComboBox>

namespace thornring::ui {

class DropDownList : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    emit dropDown();
    QComboBox::showPopup();
  }

 signals:
  void dropDown();
};

}  // namespace thornring::ui
