#pragma once

#include <cstddef>

// The "Copy from" and "Copy to" boxes of copy mode, 0-based; the two never cross.
struct SceneCopyRange {
  std::size_t from = 0;
  std::size_t to = 0;

  void FromUp(std::size_t sceneCount);
  void FromDown();
  void ToUp(std::size_t sceneCount);
  void ToDown();
  // The range cut to the scenes there are now; scenes may have been removed since it was set.
  SceneCopyRange Within(std::size_t sceneCount) const;

  bool operator==(const SceneCopyRange&) const = default;
};
