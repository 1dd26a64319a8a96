#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "playback/generators/FigureBatch.h"
#include "playback/generators/SineBatch.h"

namespace {

// The batch takes its sines from the vector sine, which may differ from std::sin in the last
// bits; what it writes must still be exactly what Apply gives, axis after axis, including the
// sums that land on an integer (a quarter phase gives a sine of exactly 1).
TEST(FigureBatchTest, WritesExactlyWhatApplyGives) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> percent(0, 100), phase(0, 359), amplitude(0, 128), byte(0, 255);
  std::uniform_real_distribution<double> angle(-2 * std::numbers::pi, 2 * std::numbers::pi);
  for (const double shared : {1.0, 0.5, 0.37}) {
    DmxImage batched;
    for (std::uint8_t& value : batched.values) value = static_cast<std::uint8_t>(byte(random));
    DmxImage expected = batched;
    FigureBatch batch(batched, shared);
    for (std::int32_t axis = 0; axis < 300; ++axis) {
      LuGenerator g;
      g.enabled = true;
      g.amplitude = amplitude(random);
      g.amplitudePercent = percent(random);
      g.phase = axis % 3 == 0 ? 90 : phase(random);
      g.angle = axis % 3 == 0 ? 0.0 : angle(random);
      g.invert = axis % 2 == 0;
      const bool wide = axis % 5 == 0;
      const std::int32_t coarse = 3 * axis % kDmxChannels;
      const std::int32_t fine = (coarse + 1) % kDmxChannels;
      batch.Add(g, coarse, fine, wide);
      if (wide) {
        const std::int64_t current = expected.ValueOf(coarse) * 256 + expected.ValueOf(fine);
        const std::int64_t v = std::clamp<std::int64_t>(g.Apply(current, false, shared), 0, 65535);
        expected.SetChannel(coarse, static_cast<std::uint8_t>(v >> 8));
        expected.SetChannel(fine, static_cast<std::uint8_t>(v));
      } else {
        const std::int64_t v = std::clamp<std::int64_t>(g.Apply(expected.ValueOf(coarse), true, shared), 0, 255);
        expected.SetChannel(coarse, static_cast<std::uint8_t>(v));
      }
    }
    batch.Flush();
    EXPECT_EQ(batched.values, expected.values) << shared;
  }
}

// An angle whose batch sine differs from std::sin, with the amplitude chosen so that std::sin
// makes the sum exactly 100: the batch must not write 99. The vector sine works on four values
// at a time, so four axes go through it.
TEST(FigureBatchTest, ASumOnAnIntegerIsTakenWithTheExactSine) {
  std::array<double, 4> arguments{};
  std::array<double, 4> sines{};
  for (int i = 0; i < 100000; ++i) {
    arguments.fill(0.5 + i * 1e-4);
    sinBatch(arguments.data(), sines.data(), arguments.size());
    if (sines[0] != std::sin(arguments[0])) break;
  }
  LuGenerator g;
  g.enabled = true;
  g.amplitude = 1;
  g.angle = arguments[0];
  const double shared = 100.0 / std::sin(g.angle);
  DmxImage space;
  FigureBatch batch(space, shared);
  for (std::int32_t channel = 0; channel < 4; ++channel) batch.Add(g, channel, 0, false);
  batch.Flush();
  EXPECT_EQ(space.values[0], g.Apply(0, true, shared));
  EXPECT_EQ(space.values[3], g.Apply(0, true, shared));
}

TEST(FigureBatchTest, KeepsTheOrderOfAxesSharingAChannelAndSkipsHeldOnes) {
  DmxImage space;
  space.SetChannel(10, 100);
  space.SetHeld(11, true);
  LuGenerator up;
  up.enabled = true;
  up.phase = 90;
  up.amplitude = 20;
  FigureBatch batch(space, 1.0);
  for (int i = 0; i < 100; ++i) batch.Add(up, 10, 0, false);  // more than one batch
  batch.Add(up, 11, 0, false);
  batch.Flush();
  EXPECT_EQ(space.values[10], 255);
  EXPECT_EQ(space.values[11], 0);
}

}  // namespace
