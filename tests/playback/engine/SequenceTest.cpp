/*
 * Checks the sequence's operations that span all its scenes, and the store's numbering, sorting,
 * lookup and removal of sequences.
 */
#include <gtest/gtest.h>

#include "playback/engine/SceneOfValues.h"
#include "playback/engine/Seque.h"
#include "support/PlaybackSamples.h"

namespace {

TEST(SequenceTest, ChannelsAndPhasesAcrossScenes) {
  LuSequence sequence;
  for (int i = 0; i < 3; ++i) sequence.AddScene(sceneWith({{12, 1}, {13, 2}}));
  // Only scene 1 gets a nonzero angle; ResetAllGenerators must bring it back to 0 in every scene.
  sequence.SceneAt(1).generators.find(13)->angle = 2.0;
  sequence.RemoveChannelEverywhere(12);
  sequence.ResetAllGenerators();
  for (const LuScene& scene : sequence.scenes) {
    EXPECT_FALSE(scene.HasChannel(12));
    EXPECT_EQ(scene.generators.find(12), nullptr);
    EXPECT_EQ(scene.GeneratorOf(13).angle, 0.0);
  }
  sequence.SetAllTimes(7);
  // The inserted scene keeps the default time, while the scene it pushed to index 2 keeps the 7
  // set before.
  sequence.InsertScene(sceneWith({}), 1);
  EXPECT_EQ(sequence.SceneCount(), 4u);
  EXPECT_EQ(sequence.SceneAt(1).time, LuScene::kDefaultTime);
  EXPECT_EQ(sequence.SceneAt(2).time, 7u);
}

TEST(SequenceTest, TheStoreNumbersAndSortsSequences) {
  LuSeque store;
  store.nextSequenceNumber = 4;
  LuSequence b;
  b.name = "b";
  LuSequence a;
  a.name = "A";
  // Numbers come from nextSequenceNumber plus one: 4 gives 5, then 6.
  EXPECT_EQ(store.AddSequence(b)->number, 5);
  EXPECT_EQ(store.AddSequence(a)->number, 6);
  store.SortSequences();
  EXPECT_EQ(store.SequenceAt(0)->name, "A");
  EXPECT_EQ(store.FindSequence(5)->name, "b");
  EXPECT_EQ(store.FindSequence(9), nullptr);
}

TEST(SequenceTest, RemovingASequenceEmptiesTheCueSlotsPlayingIt) {
  LuSeque store = sampleStore();
  // In sampleStore, cue 1's first engine plays sequence 1. Removing it leaves that engine with
  // number 0 and an empty sequence, while the second engine keeps sequence 2.
  store.RemoveSequenceAt(0);
  EXPECT_EQ(store.FindSequence(1), nullptr);
  const LuCue& show = *store.FindCue(1);
  EXPECT_EQ(show.engines[0].sequenceNumber, 0);
  EXPECT_TRUE(show.engines[0].sequence->scenes.empty());
  EXPECT_EQ(show.engines[1].sequenceNumber, 2);
}

}  // namespace
