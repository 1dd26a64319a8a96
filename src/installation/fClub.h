#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "installation/ClubEditor.h"

namespace Ui {
class TClubForm;
}
class QTableWidgetItem;
class TAddressSwitch;
struct DmxMapColours;

// "DMX configuration": installs, edits, copies and removes fixtures, every change applied to the
// club at once. However it closes, the caller then sorts the club by start address, saves the
// club, sequences and groups, and rebuilds the floor icons, intensity channels and group buttons.
class TClubForm : public QDialog {
  Q_OBJECT

 public:
  TClubForm(LuClubEditor::Context context, QWidget* owner);
  ~TClubForm() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildSwitches();
  void fillGrid();
  void showSelection();
  DmxMapColours mapColours() const;
  void fitGridWidth();
  void placeHeaderCaptions();
  void DevicesGridRowChanged(int row);
  void DevicesGridItemChanged(QTableWidgetItem* item);
  void AddBtnClick();
  void RemoveBtnClick();
  void PropertiesBtnClick();
  void CopyBtnClick();

  std::unique_ptr<Ui::TClubForm> ui_;
  const LuClub& club_;
  const std::vector<std::string>& pageCaptions_;
  LuClubEditor editor_;
  std::vector<TAddressSwitch*> switches_;
  bool filling_ = false;
};
