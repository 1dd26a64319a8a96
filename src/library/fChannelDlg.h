#pragma once

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TChannelDlgForm;
}

// "Channel": picks one of the channel numbers a value list does not hold yet. With none left
// there is nothing to pick and OK stays disabled.
class TChannelDlgForm : public QDialog {
  Q_OBJECT

 public:
  TChannelDlgForm(const std::vector<int>& offered, QWidget* editor);
  ~TChannelDlgForm() override;

  // The number picked; meaningful after the dialog was accepted.
  int channel() const;

 private:
  std::unique_ptr<Ui::TChannelDlgForm> ui_;
};
