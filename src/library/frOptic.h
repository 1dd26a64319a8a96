#pragma once

#include <array>

#include "library/FunctionEdits.h"
#include "library/frDevicePage.h"

class TDimmerGroup;
struct LuOptic;

// "Optic": the four optic channels, "Optic 1" to "Optic 4", each named by the user.
class TOpticFrame : public TDevicePage {
 public:
  TOpticFrame(LuOptic& optic, QWidget* parent);
  ~TOpticFrame() override;

  void refreshFromType() override;

 private:
  std::array<LuDimmerEdit, 4> edits_;
  std::array<TDimmerGroup*, 4> groups_;
};
