#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The scene time buttons "min", "sec" and "0.1 sec" and the three boxes that show a time.

enum class SceneTimeUnit { Minutes, Seconds, Fraction };

inline constexpr std::uint32_t kMaxSceneTime = 60000;

// Nothing when the step would pass 60000.
std::optional<std::uint32_t> sceneTimeUp(std::uint32_t time, SceneTimeUnit unit);
// Nothing when the step would reach 0 or below.
std::optional<std::uint32_t> sceneTimeDown(std::uint32_t time, SceneTimeUnit unit);

struct SceneTimeText {
  std::string minutes;
  std::string seconds;
  std::string hundredths;  // two digits: ticks of 50 ms shown in hundredths of a second

  bool operator==(const SceneTimeText&) const = default;
};

SceneTimeText sceneTimeText(std::uint32_t time);
