#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "controls/PTrackBar.h"
#include "controls/PTrackPad.h"
#include "playback/engine/DmxSpace.h"
#include "playback/generators/PanTiltGen.h"
#include "playback/manual/GeneratorEditor.h"
#include "playback/manual/ManualPanTilt.h"
#include "playback/manual/fManualWindow.h"
#include "playback/manual/frDimmerStrip.h"

// The Pan/Tilt window: the pad (X pan, Y tilt), its resolution and arrow buttons, "Auto", the
// two controllers and the generator group working on the scene under edit.
class TPanTiltForm : public TManualWindow {
  Q_OBJECT

 public:
  TPanTiltForm(LuDmxSpace& space, LuGenList& presets, QWidget* owner);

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
  QWidget* buildPad();
  QWidget* buildControllers();
  QGroupBox* buildGenerators();
  QPushButton* addButton(const QString& name, const QString& caption, bool checkable = false);
  void padMoved();
  void autoClicked(bool down);
  void splitEffect();
  void loadPreset();
  void refreshGenerators();
  void refreshPresets();

  LuPanTiltControl control_;
  LuGeneratorEditor generators_;
  LuGenList& presets_;
  TPTrackPad* pad_ = nullptr;
  std::array<QPushButton*, 6> resolutionBtns_{};
  QPushButton* autoBtn_ = nullptr;
  std::array<TDimmerStrip*, 2> controllers_{};
  QGroupBox* genGroup_ = nullptr;
  QComboBox* presetCombo_ = nullptr;
  TPTrackBar* amplitudeBar_ = nullptr;
  TPTrackBar* speedBar_ = nullptr;
  TPTrackBar* phaseBar_ = nullptr;
  QPushButton* backwardsBtn_ = nullptr;
  QPushButton* forwardsBtn_ = nullptr;
  bool painting_ = false;
};
