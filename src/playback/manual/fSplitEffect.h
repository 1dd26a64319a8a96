#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class TSplitEffectForm;
}

// Asks for the phase step that spreads a figure over the selected pan/tilt fixtures. The step
// starts as a whole turn shared by the fixtures; changing the device count proposes its share.
class TSplitEffectForm : public QDialog {
  Q_OBJECT

 public:
  TSplitEffectForm(std::int32_t fixtures, QWidget* parent);
  ~TSplitEffectForm() override;

  std::int32_t step() const;

 private:
  std::unique_ptr<Ui::TSplitEffectForm> ui_;
};
