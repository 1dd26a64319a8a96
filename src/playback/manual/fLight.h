#pragma once

#include <memory>
#include <optional>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualLight.h"
#include "playback/manual/fManualWindow.h"

namespace Ui {
class TLightForm;
}

class TDimmerStrip;

// "Light": the shutter's "ON"/"OFF" (ShutterOnBtn, ShutterOffBtn), the intensity strip
// ("Intens.", IntensTBar) and the strobe strip (StrobeTBar) with its "OFF" (StrobeOffBtn). The
// buttons show down while the first fixture's channel holds their value.
class TLightForm : public TManualWindow {
  Q_OBJECT

 public:
  TLightForm(LuDmxSpace& space, QWidget* owner);
  ~TLightForm() override;

 protected:
  bool takeSelection(const FixtureSelection& selection) override { return light_.update(selection); }
  void refresh() override;

 private:
  void repaintButtons();

  std::unique_ptr<Ui::TLightForm> ui_;
  LuLightControl light_;
  std::optional<LightView> shown_;
  TDimmerStrip* intensity_;
  TDimmerStrip* strobe_;
};
