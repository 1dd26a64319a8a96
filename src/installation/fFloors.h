#pragma once

#include <QDialog>
#include <memory>

#include "app/ProjectConfig.h"
#include "installation/FloorPages.h"

namespace Ui {
class TFloorsForm;
}

// "Pages": adds, renames and removes the floor pages; the caller rebuilds the floor area after.
class TFloorsForm : public QDialog {
  Q_OBJECT

 public:
  TFloorsForm(ProjectConfig& config, LuClub& club, int activePage, QWidget* owner);
  ~TFloorsForm() override;

  int activePage() const { return activePage_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillGrid();
  void AddBtnClick();
  void RemoveBtnClick();
  void PagesGridItemChanged(int row, int column);

  std::unique_ptr<Ui::TFloorsForm> ui_;
  ProjectConfig& config_;
  LuFloorPages pages_;
  int activePage_;
  bool filling_ = false;
};
