#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "playback/engine/Scene.h"

// A scene holding each channel at its value.
inline LuScene sceneWith(std::initializer_list<std::pair<std::int32_t, std::uint8_t>> values) {
  LuScene scene;
  for (const auto& [channel, value] : values) scene.SetStatus(channel, {.value = value});
  return scene;
}
