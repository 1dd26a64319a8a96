/*
 * Tests the sequence editor's preview, which drives the output from the working copy. A stopped
 * preview shows the scene under edit, a running one steps through the scenes by their times, pause
 * holds the scene, and stop and close bring it back to scene 0. Each tick is driven by hand
 * through SequencePreviewTick on the locked space, so the tests control the timing exactly.
 */
#include <gtest/gtest.h>

#include "playback/seqeditor/SequenceEditorFixture.h"
#include "playback/seqeditor/SequencePreview.h"

namespace {

// SetUp replaces the working copy with two scenes that differ only on channel 10, so that
// channel's value shows which scene is on the output.
class PreviewTest : public SequenceEditorTest {
 protected:
  void SetUp() override {
    SequenceEditorTest::SetUp();
    auto state = space.lock();
    state->editSequence->scenes.clear();
    // Both scenes have time 2 and set channel 10, to kFirst in scene 0 and kSecond in scene 1.
    for (std::uint8_t level : {kFirst, kSecond}) {
      LuScene scene;
      scene.time = 2;
      scene.SetStatus(10, {.value = level});
      state->editSequence->AddScene(scene);
    }
  }
  static constexpr std::uint8_t kFirst = 50;
  static constexpr std::uint8_t kSecond = 150;
  // One tick of the output while the preview is its frame source.
  void previewTick() { SequencePreviewTick(*space.lock(), false, false); }
  // Reads one channel of the output values in the shared space.
  std::uint8_t value(std::int32_t channel) { return space.lock()->values[static_cast<std::size_t>(channel)]; }
};

TEST_F(PreviewTest, AStoppedPreviewShowsTheSceneUnderEditAndLeavesOtherChannels) {
  // No scene sets channel 11, so its 77 must still be there after the tick.
  space.lock()->values[11] = 77;
  editor.nextScene();
  previewTick();
  auto state = space.lock();
  EXPECT_EQ(state->values[10], 150);
  EXPECT_EQ(state->values[11], 77);
  // After the tick, lastFrame holds the same values that were written.
  EXPECT_EQ(state->lastFrame, state->values);
}

TEST_F(PreviewTest, ARunningPreviewStepsThroughTheScenes) {
  editor.start();
  std::vector<int> scenes;
  // Six ticks; after each one the test records the scene under edit and checks that channel 10
  // shows that scene.
  for (int tick = 0; tick < 6; ++tick) {
    previewTick();
    scenes.push_back(sceneUnderEdit());
    EXPECT_EQ(value(10), scenes.back() == 0 ? kFirst : kSecond);
  }
  // The first scene shows once after a stop, then every scene for its time.
  EXPECT_EQ(scenes, (std::vector<int>{0, 1, 1, 0, 0, 1}));
  EXPECT_TRUE(editor.view().previewRunning);

  // Stopping brings the scene under edit back to 0.
  editor.stop();
  EXPECT_EQ(sceneUnderEdit(), 0);
  EXPECT_FALSE(editor.view().previewRunning);
}

TEST_F(PreviewTest, EditingWaitsUntilThePreviewStops) {
  // While the preview runs, every editing call below is ignored: the times stay {2, 2}, scene 0
  // stays under edit, and editing is shown as disabled.
  editor.start();
  editor.nextScene();
  editor.addScene();
  editor.timeUp(SceneTimeUnit::Minutes);
  editor.newSequence();
  editor.selectRow(0);
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{2, 2}));
  EXPECT_EQ(sceneUnderEdit(), 0);
  EXPECT_FALSE(editor.view().editingEnabled);

  editor.stop();
  // Once stopped, addScene works again and appends a copy with time 2.
  editor.addScene();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{2, 2, 2}));
}

TEST_F(PreviewTest, PauseHoldsTheSceneAndReleasingItPlaysOn) {
  editor.start();
  previewTick();
  previewTick();
  editor.pause(true);
  // The scene on the output when pause was pressed; four more ticks must not move it.
  const int held = sceneUnderEdit();
  for (int tick = 0; tick < 4; ++tick) previewTick();
  EXPECT_EQ(sceneUnderEdit(), held);
  EXPECT_TRUE(editor.view().previewPaused);
  editor.pause(false);
  EXPECT_FALSE(editor.view().previewPaused);
  previewTick();
  previewTick();
  // Two ticks after the release are enough to move the preview off the held scene.
  EXPECT_NE(sceneUnderEdit(), held);

  editor.stop();
  // Releasing pause after a stop does not start the preview again.
  editor.pause(false);
  EXPECT_FALSE(editor.view().previewRunning);
}

TEST_F(PreviewTest, ClosingStopsThePreview) {
  editor.start();
  previewTick();
  previewTick();
  previewTick();
  editor.close();
  auto state = space.lock();
  // Closing stops the edit engine and puts scene 0 under edit.
  EXPECT_FALSE(state->editEngine.running);
  EXPECT_EQ(state->editScene, 0);
}

}  // namespace
