#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "library/FunctionEdits.h"
#include "library/frDevicePage.h"

class QTableWidgetItem;

namespace Ui {
class TDimmersFrame;
}

// "Dimmers": the type's plain dimmer channels in a grid, one row each, edited in place.
class TDimmersFrame : public TDevicePage {
  Q_OBJECT

 public:
  TDimmersFrame(LuDimmers& dimmers, QWidget* parent);
  ~TDimmersFrame() override;

  void refreshFromType() override;

 private:
  void fillGrid(std::optional<std::size_t> selectRow);
  void AddBtnClick();
  void RemoveBtnClick();
  void DimmersGridItemChanged(QTableWidgetItem* item);

  std::unique_ptr<Ui::TDimmersFrame> ui_;
  LuDimmers& dimmers_;
  LuDimmersEdit edit_;
  bool filling_ = false;
};
