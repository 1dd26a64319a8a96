#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutForm;
}

// The product name and the version the program was built as.
class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* owner);
  ~TAboutForm() override;

 private:
  std::unique_ptr<Ui::TAboutForm> ui_;
};
