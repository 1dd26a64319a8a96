/*
 * Checks which function actions FunctionActionsFor offers for a device type: none for null, Light
 * for a shutter alone, and the matching actions for a dimmer pack and for a second gobo wheel with
 * an optic.
 */
#include <gtest/gtest.h>

#include "app/FunctionActions.h"
#include "support/SampleData.h"

namespace {

using Offered = std::array<bool, kFunctionActions>;

TEST(FunctionActionsTest, FollowTheFunctionsOfTheFirstSelectedType) {
  EXPECT_EQ(FunctionActionsFor(nullptr), Offered{});
  LuDevice shutterOnly;
  // Intensity and strobe are switched off so that the shutter is the only active function, and
  // Light must then be the only action offered.
  shutterOnly.intensity.active = false;
  shutterOnly.strobe.active = false;
  shutterOnly.shutter.active = true;
  Offered light{};
  light[static_cast<std::size_t>(FunctionAction::Light)] = true;
  EXPECT_EQ(FunctionActionsFor(&shutterOnly), light);

  const LuDevice pack = dimmerPack("Pack 4", 4);
  EXPECT_TRUE(FunctionActionsFor(&pack)[static_cast<std::size_t>(FunctionAction::Dimmers)]);
  LuDevice secondGobo;
  secondGobo.gobo2.wheel.active = true;
  secondGobo.optic.optic4.active = true;
  const Offered offered = FunctionActionsFor(&secondGobo);
  EXPECT_TRUE(offered[static_cast<std::size_t>(FunctionAction::Gobo)]);
  EXPECT_TRUE(offered[static_cast<std::size_t>(FunctionAction::Optic)]);
  EXPECT_FALSE(offered[static_cast<std::size_t>(FunctionAction::Effect)]);
}

}  // namespace
