#pragma once

#include <array>
#include <memory>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualColorMixer.h"
#include "playback/manual/fManualWindow.h"
#include "playback/manual/frDimmerStrip.h"

namespace Ui {
class TMixerColorForm;
}

// The Colour mixer window: three bars in the first fixture's own mode (RGB or CMY) with their
// "Auto" buttons, the swatch of the colour it shows, and the colour dialog.
class TMixerColorForm : public TManualWindow {
  Q_OBJECT

 public:
  TMixerColorForm(LuDmxSpace& space, QWidget* owner);
  ~TMixerColorForm() override;

 protected:
  bool takeSelection(const FixtureSelection& selection) override;
  void refresh() override;

 private:
  void addStrips();
  void chooseColour();

  std::unique_ptr<Ui::TMixerColorForm> ui_;
  LuColorMixerControl control_;
  std::array<TDimmerStrip*, 3> strips_{};
  Rgb shownSwatch_;
};
