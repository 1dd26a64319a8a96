/*
 * Tests the scene time helpers. sceneTimeUp and sceneTimeDown step a time by one unit and give
 * nothing when the result would leave 1 to 60000. sceneTimeText splits a time into minute, second
 * and hundredth boxes. From the cases, a fraction is 1 unit, a second is 20 units and a minute is
 * 1200 units.
 */
#include <gtest/gtest.h>

#include "playback/seqeditor/SceneTime.h"

namespace {

using Unit = SceneTimeUnit;

// Expected results of the up and down buttons; nullopt means that button is refused.
struct TimeStep {
  std::uint32_t time;
  Unit unit;
  std::optional<std::uint32_t> up;
  std::optional<std::uint32_t> down;
};

TEST(SceneTimeTest, ButtonsKeepTheTimeBetweenOneAnd60000) {
  // 0 and 70000 lie outside the range, yet a step back toward it is still given: 0 goes up to 1,
  // and 70000 goes down to 69999.
  const TimeStep cases[] = {
      {1, Unit::Fraction, 2, std::nullopt},
      {1, Unit::Seconds, 21, std::nullopt},
      {1, Unit::Minutes, 1201, std::nullopt},
      {20, Unit::Seconds, 40, std::nullopt},
      {21, Unit::Seconds, 41, 1},
      {1200, Unit::Minutes, 2400, std::nullopt},
      {1201, Unit::Minutes, 2401, 1},
      {59990, Unit::Seconds, std::nullopt, 59970},
      {59990, Unit::Fraction, 59991, 59989},
      {59999, Unit::Fraction, 60000, 59998},
      {60000, Unit::Fraction, std::nullopt, 59999},
      {58800, Unit::Minutes, 60000, 57600},
      {58801, Unit::Minutes, std::nullopt, 57601},
      {0, Unit::Fraction, 1, std::nullopt},
      {70000, Unit::Fraction, std::nullopt, 69999},
  };
  for (const TimeStep& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(sceneTimeUp(c.time, c.unit), c.up);
    EXPECT_EQ(sceneTimeDown(c.time, c.unit), c.down);
  }
}

TEST(SceneTimeTest, BoxesShowMinutesSecondsAndHundredths) {
  // 1234 is 1 minute plus 34 units, and 34 units are 1 second plus 14 units; 14 units times 5
  // gives 70 hundredths. 21 units likewise show as 1 second and 05.
  EXPECT_EQ(sceneTimeText(1234), (SceneTimeText{"1", "1", "70"}));
  EXPECT_EQ(sceneTimeText(0), (SceneTimeText{"0", "0", "00"}));
  EXPECT_EQ(sceneTimeText(21), (SceneTimeText{"0", "1", "05"}));
  EXPECT_EQ(sceneTimeText(1199), (SceneTimeText{"0", "59", "95"}));
  EXPECT_EQ(sceneTimeText(60000), (SceneTimeText{"50", "0", "00"}));
}

}  // namespace
