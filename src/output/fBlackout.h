#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TBlackoutForm;
}

// Blacks the output out while it is shown: every link gets the club's blackout pairs over every
// frame until the window closes.
class TBlackoutForm : public QDialog {
  Q_OBJECT

 public:
  TBlackoutForm(std::function<void(bool on)> blackout, QWidget* owner);
  ~TBlackoutForm() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::function<void(bool on)> blackout_;
  std::unique_ptr<Ui::TBlackoutForm> ui_;
};
