#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "playback/engine/DmxSpace.h"

// The main window's tool bar effects on the live cue; each takes the DMX space's lock.
enum class Transport { Play, Pause, Stop };

void ApplyTransport(LuDmxSpace& space, Transport command);
// Start and stop skip the locked zones; pause reaches every slot.
void ApplyGenerators(LuDmxSpace& space, Transport command);
void ManualOff(LuDmxSpace& space);
void SetCueSpeedBar(LuDmxSpace& space, std::int32_t position);
void SetGenSpeedBar(LuDmxSpace& space, std::int32_t position);
void SetGenAmplitudeBar(LuDmxSpace& space, std::int32_t position);

// What the tool bar shows of the live cue.
struct LiveBars {
  std::uint8_t playState = 0;
  std::uint8_t genState = 0;
  std::int32_t cueSpeed = 0;
  std::int32_t genSpeed = 0;
  std::int32_t genAmplitude = 0;

  bool operator==(const LiveBars&) const = default;
};

LiveBars ReadLiveBars(LuDmxSpace& space);

// The main window's caption for what carries the output (the module, then the standard outputs)
// and the open archive.
struct CaptionFacts {
  bool usbConnected = false;
  std::string usbPort;
  bool lanActive = false;
  std::string lanName;
  std::string projectFileName;
  std::string noModule;              // the translated "no DMX module"
  std::vector<std::string> outputs;  // the running standard outputs, as captions name them
};

std::string WindowCaption(const CaptionFacts& facts);
