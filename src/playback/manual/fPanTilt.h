#pragma once

#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>

#include "playback/engine/DmxSpace.h"
#include "playback/generators/PanTiltGen.h"
#include "playback/manual/GeneratorEditor.h"
#include "playback/manual/ManualPanTilt.h"
#include "playback/manual/fManualWindow.h"
#include "playback/manual/frDimmerStrip.h"

namespace Ui {
class TPanTiltForm;
}

// The Pan/Tilt window: the pad (X pan, Y tilt), its resolution and arrow buttons, "Auto", the
// two controllers and the generator group working on the scene under edit.
class TPanTiltForm : public TManualWindow {
  Q_OBJECT

 public:
  TPanTiltForm(LuDmxSpace& space, LuGenList& presets, QWidget* owner);
  ~TPanTiltForm() override;

 Q_SIGNALS:
  // "Properties": the generator editor should be shown or hidden.
  void propertiesClicked();
  // The window went away; the generator editor goes with it.
  void hidden();

 protected:
  bool takeSelection(const FixtureSelection& selection) override;
  void refresh() override;
  void hideEvent(QHideEvent* event) override;

 private:
  void connectPad();
  void connectGenerators();
  void addControllers();
  void padMoved();
  void autoClicked(bool down);
  void splitEffect();
  void loadPreset();
  void refreshGenerators();
  void refreshPresets();

  std::unique_ptr<Ui::TPanTiltForm> ui_;
  LuPanTiltControl control_;
  LuGeneratorEditor generators_;
  LuGenList& presets_;
  std::array<QPushButton*, 6> resolutionBtns_{};
  std::array<TDimmerStrip*, 2> controllers_{};
  bool painting_ = false;
};
