/*
 * Checks the live controls: the speed and amplitude bars and the transport buttons are written to
 * the live cue and read back, ManualOff releases the held manual channels, and the main window
 * caption is built from the link, the archive and the running outputs.
 */
#include <gtest/gtest.h>

#include "app/LiveControls.h"

namespace {

TEST(LiveControlsTest, BarsAndButtonsReachTheLiveCueAndReadBack) {
  LuDmxSpace space;
  SetCueSpeedBar(space, 30);
  SetGenSpeedBar(space, -100);
  SetGenAmplitudeBar(space, 50);
  ApplyTransport(space, Transport::Pause);
  ApplyGenerators(space, Transport::Stop);
  // Pause reaches the cue's play state and Stop reaches the generators, and both are read back
  // next to the three bar values.
  EXPECT_EQ(ReadLiveBars(space), (LiveBars{LuCueContent::kPaused, LuCueContent::kStopped, 30, -100, 50}));
  // A generator speed bar of -100 ends up as a speed of 0.125 in the cue.
  EXPECT_DOUBLE_EQ(space.lock()->liveCue.genSpeed, 0.125);
  ApplyTransport(space, Transport::Play);
  EXPECT_EQ(ReadLiveBars(space).playState, LuCueContent::kPlaying);
}

TEST(LiveControlsTest, ManualOffReleasesEveryChannel) {
  LuDmxSpace space;
  space.lock()->SetManual(0, 1);
  space.lock()->SetManual(1023, 2);
  ManualOff(space);
  EXPECT_FALSE(space.lock()->IsHeld(0));
  // Channels 0 and 1023 are held with values 1 and 2, and neither is still held after ManualOff.
  EXPECT_FALSE(space.lock()->IsHeld(1023));
}

TEST(LiveControlsTest, TheWindowCaptionNamesTheLinkAndTheArchive) {
  EXPECT_EQ(WindowCaption({true, "/dev/ttyUSB0", true, "Truss", "/home/a/show.qv", "x", {}}),
            "Lumetra USB:/dev/ttyUSB0 [show.qv]");
  EXPECT_EQ(WindowCaption({false, "", true, "Truss", "/home/a/show.qv", "x", {}}), "Lumetra LAN: Truss [show.qv]");
  // With neither USB nor LAN, the text given for the module state follows the colon, and the
  // brackets stay even when there is no archive.
  EXPECT_EQ(WindowCaption({false, "", false, "", "", "brak modułu", {}}), "Lumetra: brak modułu []");
}

// The standard outputs follow the module, or take its place when there is none.
TEST(LiveControlsTest, TheWindowCaptionNamesTheRunningOutputs) {
  const std::vector<std::string> outputs{"Art-Net 10.0.0.5", "sACN"};
  EXPECT_EQ(WindowCaption({true, "/dev/ttyUSB0", false, "", "show.qv", "x", outputs}),
            "Lumetra USB:/dev/ttyUSB0 + Art-Net 10.0.0.5, sACN [show.qv]");
  EXPECT_EQ(WindowCaption({false, "", true, "Truss", "show.qv", "x", {"OLA"}}), "Lumetra LAN: Truss + OLA [show.qv]");
  // With no module, only the outputs follow the colon and the fallback text is not shown.
  EXPECT_EQ(WindowCaption({false, "", false, "", "show.qv", "no DMX module", outputs}),
            "Lumetra: Art-Net 10.0.0.5, sACN [show.qv]");
}

}  // namespace
