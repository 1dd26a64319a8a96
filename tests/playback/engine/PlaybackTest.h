#pragma once

#include <gtest/gtest.h>

#include "playback/engine/CueHooks.h"
#include "playback/generators/SharedGenFactors.h"

// The generator factors and cue hooks are process-wide; every test starts and ends with them
// at rest.
class PlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

 private:
  static void reset() {
    setSharedGenAmplitude(1.0);
    setSharedGenSpeed(1.0);
    OnCueSpeedChanged = nullptr;
    OnCueApplied = nullptr;
  }
};
