/*
 * Tests the scene operations of the sequence editor on the working copy in the DMX space: moving
 * between scenes, adding, inserting and removing them, the time buttons with and without global
 * time, smooth change, and copy and paste through the clipboard. giveWorkingCopy builds scenes
 * that differ only by time, so times() shows both their order and which ones were copied.
 */
#include <gtest/gtest.h>

#include "playback/seqeditor/SequenceEditorFixture.h"

namespace {

class SceneEditingTest : public SequenceEditorTest {};

TEST_F(SceneEditingTest, PreviousAndNextWrapAround) {
  giveWorkingCopy({10, 20, 30}, 0);
  // Going back from scene 0 wraps to the last scene, and going forward from the last wraps to 0.
  editor.previousScene();
  EXPECT_EQ(sceneUnderEdit(), 2);
  editor.nextScene();
  EXPECT_EQ(sceneUnderEdit(), 0);
  editor.nextScene();
  // The view numbers scenes from 1, so index 1 shows as 2.
  EXPECT_EQ(editor.view().sceneNumber, 2u);

  giveWorkingCopy({}, 0);
  // With no scenes, both directions leave index 0.
  editor.nextScene();
  editor.previousScene();
  EXPECT_EQ(sceneUnderEdit(), 0);
}

TEST_F(SceneEditingTest, AddAppendsACopyAndInsertPutsOneBefore) {
  giveWorkingCopy({10, 20, 30}, 1);
  // Add appends a copy of the scene under edit (time 20) and moves to that copy.
  editor.addScene();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{10, 20, 30, 20}));
  EXPECT_EQ(sceneUnderEdit(), 3);

  giveWorkingCopy({10, 20, 30}, 2);
  // Insert puts a copy of scene 2 at index 2, and the index under edit stays at 2.
  editor.insertScene();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{10, 20, 30, 30}));
  EXPECT_EQ(sceneUnderEdit(), 2);
}

TEST_F(SceneEditingTest, AddOnASequenceWithoutScenesStartsWithTime20) {
  // Both add and insert on an empty working copy create a single scene with time 20.
  for (bool insert : {false, true}) {
    giveWorkingCopy({}, 0);
    if (insert)
      editor.insertScene();
    else
      editor.addScene();
    EXPECT_EQ(times(), (std::vector<std::uint32_t>{20}));
    EXPECT_EQ(sceneUnderEdit(), 0);
  }
}

TEST_F(SceneEditingTest, AFullSequenceTakesNoMoreScenes) {
  // The clipboard is filled first, from the fixture's working copy, so that paste has something to
  // give.
  editor.setCopyMode(true);
  editor.copyScenes();
  // 1024 scenes is the limit: add, insert and paste are all refused, and the scene under edit
  // stays 0.
  space.lock()->editSequence->scenes.assign(1024, LuScene{});
  editor.addScene();
  editor.insertScene();
  editor.paste();
  EXPECT_EQ(workingCopy().SceneCount(), 1024u);
  EXPECT_EQ(sceneUnderEdit(), 0);
}

TEST_F(SceneEditingTest, RemoveKeepsTheIndexOrMovesToTheNewLastScene) {
  giveWorkingCopy({10, 20, 30}, 1);
  // Removing scene 1 keeps the index at 1, which now holds the 30 that followed it.
  editor.removeScene();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{10, 30}));
  EXPECT_EQ(sceneUnderEdit(), 1);
  // Removing the last scene moves the index to the new last scene.
  editor.removeScene();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{10}));
  EXPECT_EQ(sceneUnderEdit(), 0);
  // The only remaining scene is never removed.
  editor.removeScene();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{10}));
}

TEST_F(SceneEditingTest, TimeButtonsChangeTheSceneUnderEditWithinTheirLimits) {
  // The times are 1 unit, just under the 60000 top, and 7; time down on 1 is refused in every
  // unit.
  giveWorkingCopy({1, 59990, 7}, 0);
  for (SceneTimeUnit unit : {SceneTimeUnit::Minutes, SceneTimeUnit::Seconds, SceneTimeUnit::Fraction})
    editor.timeDown(unit);
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{1, 59990, 7}));

  editor.nextScene();
  // Going up one second (20 units) from 59990 would pass 60000, so it is refused.
  editor.timeUp(SceneTimeUnit::Seconds);
  EXPECT_EQ(times()[1], 59990u);
  // Ten presses reach 60000, and the last two are refused.
  for (int press = 0; press < 12; ++press) editor.timeUp(SceneTimeUnit::Fraction);
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{1, 60000, 7}));
  // 60000 units are 50 minutes of 1200 units, with nothing left over.
  EXPECT_EQ(editor.view().time, (SceneTimeText{"50", "0", "00"}));
}

TEST_F(SceneEditingTest, GlobalTimeSpreadsTheTimeAndTheButtonsChangeEveryScene) {
  giveWorkingCopy({10, 1234, 30}, 1);
  // Turning global time on copies the time of the scene under edit (1234) to every scene; 1234 is
  // 1 minute (1200) plus 1 second (20) plus 14 units, which shows as 70 hundredths.
  editor.setGlobalTime(true);
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{1234, 1234, 1234}));
  EXPECT_EQ(editor.view().time, (SceneTimeText{"1", "1", "70"}));
  // With global time on, one minute (1200) is added to every scene.
  editor.timeUp(SceneTimeUnit::Minutes);
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{2434, 2434, 2434}));

  editor.setGlobalTime(false);
  // With global time off again, only scene 1 loses its 20 units.
  editor.timeDown(SceneTimeUnit::Seconds);
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{2434, 2414, 2434}));
}

TEST_F(SceneEditingTest, SmoothChangeIsTheWorkingCopysFade) {
  // The smooth change switch is the fade flag of the working copy.
  editor.setSmoothChange(true);
  EXPECT_TRUE(workingCopy().fade);
  EXPECT_TRUE(editor.view().smoothChange);
  editor.setSmoothChange(false);
  EXPECT_FALSE(workingCopy().fade);
}

TEST_F(SceneEditingTest, ThreeScenesPastedIntoTheSecondOfFiveBecomeScenes3To5) {
  giveWorkingCopy({1, 2, 3, 4, 5}, 3);
  editor.setCopyMode(true);
  // The view numbers copy ends from 1. The steps below leave them at 2 and 3, then to rises to 4,
  // so the clipboard gets the scenes with times 2, 3 and 4.
  EXPECT_EQ(editor.view().copyTo, 4u);
  editor.copyFromUp();
  editor.copyToDown();
  EXPECT_EQ(editor.view().copyFrom, 2u);
  EXPECT_EQ(editor.view().copyTo, 3u);
  editor.copyToUp();
  editor.copyScenes();
  EXPECT_EQ(editor.view().clipboardScenes, 3u);

  giveWorkingCopy({10, 20, 30, 40, 50}, 1);
  // Paste inserts after the scene under edit (index 1), so the scenes land at indexes 2 to 4, and
  // the scene under edit becomes the last one pasted.
  editor.paste();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{10, 20, 2, 3, 4, 30, 40, 50}));
  EXPECT_EQ(sceneUnderEdit(), 4);
}

TEST_F(SceneEditingTest, PasteAfterTheLastSceneAppends) {
  giveWorkingCopy({7, 8}, 1);
  editor.setCopyMode(true);
  editor.copyScenes();
  editor.paste();
  // The clipboard evidently holds both scenes, and pasting after the last scene appends them.
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{7, 8, 7, 8}));
  EXPECT_EQ(sceneUnderEdit(), 3);
}

TEST_F(SceneEditingTest, PasteStopsAtTheLimitWithTheSceneUnderEditOnTheLastPasted) {
  giveWorkingCopy({1, 2, 3}, 2);
  editor.setCopyMode(true);
  editor.copyScenes();
  // With 1022 scenes only two of the three copied scenes fit, so they go in after index 2 and the
  // third is dropped.
  space.lock()->editSequence->scenes.resize(1022);
  editor.paste();
  EXPECT_EQ(workingCopy().SceneCount(), 1024u);
  EXPECT_EQ(times()[3], 1u);
  EXPECT_EQ(times()[4], 2u);
  EXPECT_EQ(sceneUnderEdit(), 4);
}

TEST_F(SceneEditingTest, CopyingFromASequenceWithoutScenesGivesOneNewScene) {
  // Copying from an empty working copy still pastes one new scene with time 20.
  giveWorkingCopy({}, 0);
  editor.setCopyMode(true);
  editor.copyScenes();
  editor.paste();
  EXPECT_EQ(times(), (std::vector<std::uint32_t>{20}));
  EXPECT_EQ(sceneUnderEdit(), 0);
}

TEST_F(SceneEditingTest, ACopyRangeBeyondRemovedScenesCopiesWhatIsLeft) {
  giveWorkingCopy({1, 2, 3, 4}, 3);
  editor.setCopyMode(true);
  // Two removals leave two scenes, so the view cuts copyTo back to 2 and only those two scenes are
  // copied.
  editor.removeScene();
  editor.removeScene();
  EXPECT_EQ(editor.view().copyTo, 2u);
  editor.copyScenes();
  EXPECT_EQ(editor.view().clipboardScenes, 2u);
}

TEST_F(SceneEditingTest, PropertiesListTheSceneUnderEdit) {
  // The channels are set in reverse order but listed in channel order.
  space.lock()->SetManual(300, 9);
  space.lock()->SetManual(5, 200);
  EXPECT_EQ(editor.sceneProperties(), (std::vector<SceneChannelValue>{{5, 200}, {300, 9}}));
  // A working copy with no scenes has no properties to list.
  giveWorkingCopy({}, 0);
  EXPECT_TRUE(editor.sceneProperties().empty());
}

}  // namespace
