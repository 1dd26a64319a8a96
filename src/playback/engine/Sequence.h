#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library/RecordDescription.h"
#include "library/Stringio.h"
#include "playback/engine/Scene.h"

// A named, numbered list of scenes played in a loop, fading from each to the next or not.
struct LuSequence {
  static constexpr std::int32_t recordVersion = 2;
  static constexpr std::size_t kMaxScenes = 1024;
  // Untagged: number, scene count, fade, name count.
  static constexpr std::size_t minBytes = 13;

  std::int32_t number = 0;  // 0: not stored
  std::vector<LuScene> scenes;
  bool fade = false;
  std::string name;

  std::size_t SceneCount() const { return scenes.size(); }
  const LuScene& SceneAt(std::size_t index) const { return scenes.at(index); }
  LuScene& SceneAt(std::size_t index) { return scenes.at(index); }
  void AddScene(const LuScene& scene) { scenes.push_back(scene); }
  void InsertScene(const LuScene& scene, std::size_t index);
  void RemoveScene(std::size_t index);
  void SetAllTimes(std::uint32_t time);
  void RemoveChannelEverywhere(std::int32_t channel);
  void ResetAllGenerators();
  void Assign(const LuSequence& other) { *this = other; }

  void Write(OutStream& out) const;
  // Throws UnsupportedFormat from a generator record.
  void Read(InStream& in, bool hasHeader);

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("number", self.number);
    // A scene without generators keeps those of the scene before it.
    visit("scenes", self.scenes, {.readOver = true});
    visit("fade", self.fade);
    visit("name", self.name, {.wideSince = 2});
  }

  bool operator==(const LuSequence&) const = default;
};
