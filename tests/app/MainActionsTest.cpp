/*
 * Covers the helpers behind the main window's controls: which function buttons a selected device
 * type offers, how the live bars and transport buttons write into the shared DMX space's live cue
 * and read back, how manual channels are released, and how the window caption is built.
 */
#include <gtest/gtest.h>

#include "app/FunctionActions.h"
#include "app/LiveControls.h"
#include "support/SampleData.h"

namespace {

using Offered = std::array<bool, kFunctionActions>;

TEST(FunctionActions, FollowTheFunctionsOfTheFirstSelectedType) {
  // With no device selected every action is off.
  EXPECT_EQ(FunctionActionsFor(nullptr), Offered{});
  LuDevice shutterOnly;
  shutterOnly.intensity.active = false;
  shutterOnly.strobe.active = false;
  shutterOnly.shutter.active = true;
  Offered light{};
  light[static_cast<std::size_t>(FunctionAction::Light)] = true;
  // Only Light may be on, since the whole array is compared.
  EXPECT_EQ(FunctionActionsFor(&shutterOnly), light);

  const LuDevice pack = dimmerPack("Pack 4", 4);
  EXPECT_TRUE(FunctionActionsFor(&pack)[static_cast<std::size_t>(FunctionAction::Dimmers)]);
  LuDevice secondGobo;
  secondGobo.gobo2.wheel.active = true;
  secondGobo.optic.optic4.active = true;
  const Offered offered = FunctionActionsFor(&secondGobo);
  EXPECT_TRUE(offered[static_cast<std::size_t>(FunctionAction::Gobo)]);
  EXPECT_TRUE(offered[static_cast<std::size_t>(FunctionAction::Optic)]);
  // The second gobo wheel alone is enough to offer Gobo, and optic4 alone is enough to offer
  // Optic.
  EXPECT_FALSE(offered[static_cast<std::size_t>(FunctionAction::Effect)]);
}

TEST(LiveControls, BarsAndButtonsReachTheLiveCueAndReadBack) {
  LuDmxSpace space;
  SetCueSpeedBar(space, 30);
  SetGenSpeedBar(space, -100);
  SetGenAmplitudeBar(space, 50);
  ApplyTransport(space, Transport::Pause);
  ApplyGenerators(space, Transport::Stop);
  EXPECT_EQ(ReadLiveBars(space), (LiveBars{LuCueContent::kPaused, LuCueContent::kStopped, 30, -100, 50}));
  // A generator speed bar of -100 is stored as a generator speed of 0.125, while ReadLiveBars
  // still reports -100.
  EXPECT_DOUBLE_EQ(space.lock()->liveCue.genSpeed, 0.125);
  ApplyTransport(space, Transport::Play);
  EXPECT_EQ(ReadLiveBars(space).playState, LuCueContent::kPlaying);
}

TEST(LiveControls, ManualOffReleasesEveryChannel) {
  LuDmxSpace space;
  space.lock()->SetManual(0, 1);
  space.lock()->SetManual(1023, 2);
  ManualOff(space);
  EXPECT_FALSE(space.lock()->IsHeld(0));
  // ManualOff clears the held flag at both channel indexes that were set.
  EXPECT_FALSE(space.lock()->IsHeld(1023));
}

TEST(WindowCaption, NamesTheLinkAndTheArchive) {
  // With the first field true the caption names the USB device from the second field; otherwise it
  // names the LAN entry. The archive appears by file name only.
  EXPECT_EQ(WindowCaption({true, "/dev/ttyUSB0", true, "Truss", "/home/a/show.qv", "x"}),
            "Lumetra USB:/dev/ttyUSB0 [show.qv]");
  EXPECT_EQ(WindowCaption({false, "", true, "Truss", "/home/a/show.qv", "x"}), "Lumetra LAN: Truss [show.qv]");
  // With neither link, the last field is shown and the brackets stay empty.
  EXPECT_EQ(WindowCaption({false, "", false, "", "", "brak modułu"}), "Lumetra: brak modułu []");
}

}  // namespace
