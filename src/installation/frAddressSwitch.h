#pragma once

#include <QAbstractButton>

// One switch of a fixture's DIP address switches: a cell in the "ON" row and one below it, the
// cell on the switch's side lit. It shows the address and is never operated, so its checked
// state is what a screen reader reads.
class TAddressSwitch : public QAbstractButton {
 public:
  TAddressSwitch(int number, QWidget* parent);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}
};
