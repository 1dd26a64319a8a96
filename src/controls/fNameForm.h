#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class TNameForm;
}

// "Enter the name": the caller's text follows every edit, so on Cancel (result 2) the caller
// must ignore it; OK gives 1.
class TNameForm : public QDialog {
  Q_OBJECT

 public:
  TNameForm(QWidget* owner, std::string& text, int maxLength = 25);
  ~TNameForm() override;

  void reject() override;

 private:
  std::unique_ptr<Ui::TNameForm> ui_;
  std::string& text_;
};
