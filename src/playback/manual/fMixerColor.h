#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualColorMixer.h"
#include "playback/manual/fManualWindow.h"
#include "playback/manual/frDimmerStrip.h"

// The Colour mixer window: three bars in the first fixture's own mode (RGB or CMY) with their
// "Auto" buttons, the swatch of the colour it shows, and the colour dialog.
class TMixerColorForm : public TManualWindow {
  Q_OBJECT

 public:
  TMixerColorForm(LuDmxSpace& space, QWidget* owner);

 protected:
  bool takeSelection(const FixtureSelection& selection) override;
  void refresh() override;

 private:
  void chooseColour();

  LuColorMixerControl control_;
  std::array<TDimmerStrip*, 3> strips_{};
  QLabel* swatch_;
  Rgb shownSwatch_;
};
