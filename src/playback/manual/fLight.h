#pragma once

#include <optional>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualLight.h"
#include "playback/manual/fManualWindow.h"

class QGroupBox;
class QPushButton;
class TDimmerStrip;

// "Light": the shutter's "ON"/"OFF" (ShutterOnBtn, ShutterOffBtn), the intensity strip
// ("Intens.", IntensTBar) and the strobe strip (StrobeTBar) with its "OFF" (StrobeOffBtn). The
// buttons show down while the first fixture's channel holds their value.
class TLightForm : public TManualWindow {
  Q_OBJECT

 public:
  TLightForm(LuDmxSpace& space, QWidget* owner);

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return light_.update(selection); }
  void refresh() override;

 private:
  void repaintButtons();
  QPushButton* valueButton(QWidget* parent, const char* name, const char* caption, const char* accessible);

  LuLightControl light_;
  std::optional<LightView> shown_;
  QGroupBox* shutterGroup_;
  QPushButton* shutterOnBtn_;
  QPushButton* shutterOffBtn_;
  QGroupBox* intensityGroup_;
  TDimmerStrip* intensity_;
  QGroupBox* strobeGroup_;
  TDimmerStrip* strobe_;
  QPushButton* strobeOffBtn_;
};
