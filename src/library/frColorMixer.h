#pragma once

#include <array>
#include <memory>

#include "library/FunctionEdits.h"
#include "library/frDevicePage.h"

class TDimmerGroup;
struct LuColorMixer;

namespace Ui {
class TColorMixerFrame;
}

// "Color 2": the colour mixer. Its three channels are switched on and named with the mixer, so
// their own "Active" and names only show what the mixer sets; the captions take the channels'
// colours.
class TColorMixerFrame : public TDevicePage {
 public:
  TColorMixerFrame(LuColorMixer& mixer, QWidget* parent);
  ~TColorMixerFrame() override;

  void refreshFromType() override;

 private:
  void paintCaptions();

  std::unique_ptr<Ui::TColorMixerFrame> ui_;
  LuColorMixer& mixer_;
  LuColorMixerEdit edit_;
  std::array<TDimmerGroup*, 3> rows_;
};
