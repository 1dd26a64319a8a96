/*
 * Tests the fixture edit helpers that move, remove or copy a fixture's four-channel range in every
 * scene of every sequence in the store. The expectations check that values, generator flags and
 * the coarse/fine and partner links are rebased along with the channels. They also check that
 * channel 19, which lies outside the range, is left alone.
 */
#include <gtest/gtest.h>

#include "playback/engine/ClubEditEffects.h"

namespace {

// A wide head patched at 11 (channels 10-13: pan 10/11, tilt 12/13) and a dimmer at 20, in
// two sequences of two scenes each.
class ClubEditEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LuScene s;
    // Channel 12 is the partner on all four channels, so both the pan pair and the tilt pair refer
    // to the tilt coarse channel, and any move must shift that reference too.
    s.SetStatus(10, {.value = 1, .kind = LuChStatus::kCoarse, .pairRole = 1, .fineChannel = 11, .partner = 12});
    s.SetStatus(11, {.value = 2, .kind = LuChStatus::kFine, .pairRole = 1, .partner = 12});
    s.SetStatus(12, {.value = 3, .kind = LuChStatus::kCoarse, .pairRole = 2, .fineChannel = 13, .partner = 12});
    s.SetStatus(13, {.value = 4, .kind = LuChStatus::kFine, .pairRole = 2, .partner = 12});
    s.SetStatus(19, {.value = 5});
    // The dereference relies on SetStatus having created a generator entry for channel 10. Only
    // this generator is enabled, so the tests can see the flag follow its channel to the new
    // index.
    s.generators.find(10)->enabled = true;
    LuSequence sequence;
    sequence.scenes = {s, s};
    store.AddSequence(sequence);
    store.AddSequence(sequence);
  }
  const LuScene& scene(std::size_t sequence, std::size_t index) const {
    return store.sequences[sequence]->scenes[index];
  }

  LuDmxSpace space;
  LuSeque store;
};

TEST_F(ClubEditEffectsTest, MovingAFixtureMovesItsChannelsAndReferences) {
  // Moving from address 11 to address 13 takes channels 10-13 to 12-15, and the two ranges share
  // 12-13. For example, old channel 10 (value 1, fine 11, partner 12) must turn up at 12 with fine
  // 13 and partner 14, so every channel is read before it is overwritten.
  MoveFixtureChannels(store, 11, 13, 4, space.lock());  // overlapping ranges
  for (std::size_t q = 0; q < 2; ++q)
    for (std::size_t i = 0; i < 2; ++i) {
      const LuScene& s = scene(q, i);
      EXPECT_FALSE(s.HasChannel(10));
      EXPECT_FALSE(s.HasChannel(11));
      EXPECT_EQ(s.StatusOf(12), (LuChStatus{.value = 1, .kind = 2, .pairRole = 1, .fineChannel = 13, .partner = 14}));
      EXPECT_EQ(s.StatusOf(13).partner, 14);
      EXPECT_EQ(s.StatusOf(14).fineChannel, 15);
      EXPECT_EQ(s.StatusOf(15).value, 4);
      EXPECT_TRUE(s.GeneratorOf(12).enabled);
      // Old channel 12 had its generator off, so the generator at 14 is still disabled after the
      // move.
      EXPECT_FALSE(s.GeneratorOf(14).enabled);
      EXPECT_EQ(s.ValueOf(19), 5);
      EXPECT_EQ(s.statuses.size(), s.generators.size());
    }
}

TEST_F(ClubEditEffectsTest, RemovingAFixtureDeletesItsChannels) {
  // Removing the four channels at address 11 leaves only channel 19, so statuses and generators
  // both shrink to one entry.
  RemoveFixtureChannels(store, 11, 4, space.lock());
  const LuScene& s = scene(1, 1);
  EXPECT_EQ(s.statuses.size(), 1u);
  EXPECT_EQ(s.generators.size(), 1u);
  EXPECT_TRUE(s.HasChannel(19));
}

TEST_F(ClubEditEffectsTest, CopyingAFixtureCopiesItsChannelsToTheCopysRange) {
  // Copying to address 101 writes channels 100-103, shifted by 90, and keeps the source, giving 4
  // + 4 + 1 = 9 statuses. In the copy, fine 11 becomes 101 and partner 12 becomes 102, while the
  // source keeps partner 12.
  CopyFixtureChannels(store, 11, 101, 4, space.lock());
  const LuScene& s = scene(0, 1);
  EXPECT_EQ(s.StatusOf(10).partner, 12);
  EXPECT_EQ(s.StatusOf(100), (LuChStatus{.value = 1, .kind = 2, .pairRole = 1, .fineChannel = 101, .partner = 102}));
  EXPECT_EQ(s.StatusOf(103).value, 4);
  EXPECT_TRUE(s.GeneratorOf(100).enabled);
  EXPECT_EQ(s.statuses.size(), 9u);
}

}  // namespace
