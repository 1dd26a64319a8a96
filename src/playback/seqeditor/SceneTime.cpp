/*
 * Steps a scene time, counted in 50 ms ticks, by a minute, a second or one tick, and splits a time
 * into minute, second and hundredths text.
 */
#include "playback/seqeditor/SceneTime.h"

namespace {

constexpr std::uint32_t kTicksPerMinute = 1200;
constexpr std::uint32_t kTicksPerSecond = 20;
constexpr std::uint32_t kHundredthsPerTick = 5;

std::uint32_t stepOf(SceneTimeUnit unit) {
  switch (unit) {
    case SceneTimeUnit::Minutes:
      return kTicksPerMinute;
    case SceneTimeUnit::Seconds:
      return kTicksPerSecond;
    case SceneTimeUnit::Fraction:
      break;
  }
  return 1;
}

}  // namespace

std::optional<std::uint32_t> sceneTimeUp(std::uint32_t time, SceneTimeUnit unit) {
  // The sum is formed in 64 bits, so a time near the 32-bit top cannot wrap around and slip past
  // the 60000 check.
  const std::uint64_t longer = std::uint64_t{time} + stepOf(unit);
  if (longer > kMaxSceneTime) return std::nullopt;
  return static_cast<std::uint32_t>(longer);
}

std::optional<std::uint32_t> sceneTimeDown(std::uint32_t time, SceneTimeUnit unit) {
  const std::uint32_t step = stepOf(unit);
  // A step that would reach 0 is refused: stepping 20 down by a second gives nothing, while 21
  // gives 1.
  if (time <= step) return std::nullopt;
  return time - step;
}

SceneTimeText sceneTimeText(std::uint32_t time) {
  // For 1234 ticks: 1234 / 1200 = 1 minute, 34 / 20 = 1 second, and 14 leftover ticks * 5 = 70,
  // giving "1", "1", "70"; a single tick gives "05".
  const std::uint32_t hundredths = (time % kTicksPerSecond) * kHundredthsPerTick;
  return {std::to_string(time / kTicksPerMinute), std::to_string((time % kTicksPerMinute) / kTicksPerSecond),
          (hundredths < 10 ? "0" : "") + std::to_string(hundredths)};
}
