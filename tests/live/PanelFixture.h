#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "live/FlashMemory.h"
#include "live/Panel.h"
#include "playback/engine/CueHooks.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"
#include "playback/generators/SharedGenFactors.h"

// A store of three sequences (1 "Wash", 2 "Chase", 3 "Strobe") and two cues: 1 "Show" with
// Wash in slot 0 and Chase in slot 1 at intensity 0.8, 2 "Dark" with Strobe in slot 2 at 0.3.
// The process-wide hooks, factors and flash memory start and end at rest.
class PanelTest : public ::testing::Test {
 protected:
  PanelTest();
  ~PanelTest() override;

  LuCue& Live() { return space.lock()->liveCue; }
  std::int32_t LiveSequenceIn(std::size_t slot) { return space.lock()->liveCue.engines[slot].sequenceNumber; }
  bool& Lock(std::size_t zone) { return space.lock()->zoneLocks[zone]; }

  LuSeque store;
  LuDmxSpace space;
  ZoneNames names;
  std::unique_ptr<LuPanel> panel;

 private:
  static void reset();
};
