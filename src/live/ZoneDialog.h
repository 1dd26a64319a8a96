#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/UserMessage.h"
#include "playback/engine/DmxSpace.h"

// What the zone dialog shows; its texts are translated by the window.
struct ZoneDialogView {
  std::string caption;  // the zone's name
  std::int32_t intensity = 100;
  bool manual = false;
  const char* modeText = "AUTO";
  std::int32_t speed = 0;
  bool locked = false;
  const char* lockText = "Zone unlock";
};

// The dialog a zone's name cell opens: the slot's intensity (the engine's own, or the slot
// override while MANUAL), the engine's speed and the zone lock of one zone of the live cue.
class LuZoneDialog {
 public:
  // zone is below kCueSlots.
  LuZoneDialog(LuDmxSpace& space, std::size_t zone, std::string caption);

  ZoneDialogView View();
  void SetIntensity(std::int32_t position);
  void ToggleMode();
  void SetSpeed(std::int32_t position);
  void ResetSpeed() { SetSpeed(0); }
  void ToggleLock();

 private:
  LuDmxSpace& space_;
  std::size_t zone_;
  std::string caption_;
  std::int32_t intensity_ = 100;
};
