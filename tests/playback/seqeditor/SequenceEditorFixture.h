/*
 * Base fixture for the sequence editor tests. It holds a DMX space, the sample store, and an
 * editor on both that writes to sequences.qv7 in a fresh TempDir. SetUp opens the editor, so every
 * test starts with a working copy in the space. Each helper locks the space for just its own call.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "playback/engine/DmxSpace.h"
#include "playback/engine/PlaybackTest.h"
#include "playback/seqeditor/SequenceEditor.h"
#include "support/PlaybackSamples.h"
#include "support/TestFiles.h"

// An open editor on the sample store, with sequences.qv7 in a folder of its own.
class SequenceEditorTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    editor.open();
  }

  // Scenes told apart by their times.
  void giveWorkingCopy(std::initializer_list<std::uint32_t> times, int sceneUnderEdit) {
    // The space stays locked until the function returns, so the scenes and the index under edit
    // are set together.
    auto state = space.lock();
    state->editSequence->scenes.clear();
    for (std::uint32_t time : times) {
      LuScene scene;
      scene.time = time;
      state->editSequence->AddScene(scene);
    }
    // The index is set as given, with no check against the scene count.
    state->editScene = sceneUnderEdit;
  }
  std::vector<std::uint32_t> times() {
    std::vector<std::uint32_t> result;
    for (const LuScene& scene : space.lock()->editSequence->scenes) result.push_back(scene.time);
    return result;
  }
  int sceneUnderEdit() { return space.lock()->editScene; }
  // Returns a copy, so later edits do not show in a value already taken.
  LuSequence workingCopy() { return *space.lock()->editSequence; }

  // Members are built in the order they are declared, so folder, space and store already exist
  // when editor is built from them.
  TempDir folder;
  LuDmxSpace space;
  LuSeque store = sampleStore();
  LuSequenceEditor editor{space, store, folder / "sequences.qv7"};
};
