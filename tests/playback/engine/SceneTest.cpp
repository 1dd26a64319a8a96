/*
 * Checks that a scene lists its channels in channel order and that each channel's status and
 * generator are added and removed together, with absent channels reading as defaults.
 */
#include <gtest/gtest.h>

#include "playback/engine/Scene.h"
#include "playback/engine/SceneOfValues.h"

namespace {

TEST(SceneTest, StatusesAndGeneratorsComeAndGoTogether) {
  LuScene scene = sceneWith({{12, 5}, {3, 7}});
  EXPECT_EQ(scene.EntryAt(0).first, 3);
  EXPECT_EQ(scene.EntryAt(1).first, 12);

  LuGenerator running;
  running.enabled = true;
  running.angle = 1.5;
  scene.generators.set(12, running);
  scene.SetStatus(12, {.value = 99});
  EXPECT_EQ(scene.ValueOf(12), 99);
  EXPECT_EQ(scene.GeneratorOf(12), running);
  EXPECT_FALSE(scene.GeneratorOf(3).enabled);

  scene.RemoveChannel(12);
  EXPECT_FALSE(scene.HasChannel(12));
  EXPECT_EQ(scene.generators.find(12), nullptr);
  EXPECT_EQ(scene.StatusOf(12), LuChStatus{});
  EXPECT_EQ(scene.GeneratorOf(40), LuGenerator{});
  // Channel 3 keeps the default generator that its status brought along.
  EXPECT_EQ(scene.generators.size(), 1u);
}

}  // namespace
