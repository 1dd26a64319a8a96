#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "library/FunctionEdits.h"
#include "library/frDevicePage.h"

class TDimmerGroup;
struct LuGobo;

namespace Ui {
class TWheelFrame;
}

// "Color 1", "Gobo 1", "Gobo 2", "Effect 1", "Effect 2": a wheel's channel, its palette of slots
// with their pictures, and its two controllers. Leaving the page puts the slots in value order.
class TWheelFrame : public TDevicePage {
 public:
  TWheelFrame(LuGobo& wheel, const char* paletteCaption, QWidget* parent);
  ~TWheelFrame() override;

  void refreshFromType() override;
  void leavePage() override;

 private:
  void setUpPalette(const char* caption);
  void makeChannelRows();
  void fillGrid();
  void selectRow(std::size_t row);
  void showSlot();
  void enableControls();
  std::optional<std::size_t> currentSlot() const;
  void AddBtnClick();
  void ChangeBtnClick();
  void RemoveBtnClick();
  void PaletteGridCellChanged(int row, int column);

  std::unique_ptr<Ui::TWheelFrame> ui_;
  LuGobo& wheel_;
  LuGoboEdit edit_;
  TDimmerGroup* wheelRow_;
  TDimmerGroup* controller1_;
  TDimmerGroup* controller2_;
  bool filling_ = false;
};
