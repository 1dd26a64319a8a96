/*
 * Checks that each preset in the built generators file draws the shape its name promises. Each
 * preset's pan and tilt generators are copied, given each other's effective speed and stepped 1600
 * times at speed 1, and their samples around 0 form a Path. Shapes are judged by three measures:
 * extent (largest minus smallest sample), sign changes (zero crossings, two per full swing) and
 * roundness. The list must hold exactly the eight named presets, and each must have both axes
 * enabled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "playback/generators/PanTiltGen.h"

namespace {

const std::filesystem::path kData = LUMETRA_BUILT_DATA;

// One full turn of the slowest axis at speed 1, as the output tick draws it around 0.
struct Path {
  std::vector<std::int64_t> pan;
  std::vector<std::int64_t> tilt;
};

Path drawn(const LuPanTiltGen& figure) {
  // Copies, so stepping here leaves the loaded preset untouched.
  LuGenerator pan = figure.pan;
  LuGenerator tilt = figure.tilt;
  pan.SetPartnerSpeed(tilt.effectiveSpeed());
  tilt.SetPartnerSpeed(pan.effectiveSpeed());
  Path path;
  for (int tick = 0; tick < 1600; ++tick) {
    pan.Advance(1.0);
    tilt.Advance(1.0);
    path.pan.push_back(pan.Apply(0, true, 1.0));
    path.tilt.push_back(tilt.Apply(0, true, 1.0));
  }
  return path;
}

std::int64_t extent(const std::vector<std::int64_t>& axis) {
  const auto [low, high] = std::minmax_element(axis.begin(), axis.end());
  return *high - *low;
}

int signChanges(const std::vector<std::int64_t>& axis) {
  int changes = 0;
  // Zero counts as non-negative: samples -3, -1, 0, 2, -1 give 2 changes.
  for (std::size_t i = 1; i < axis.size(); ++i) changes += (axis[i - 1] < 0) != (axis[i] < 0);
  return changes;
}

bool isRound(const Path& path) {
  // low starts high so the first radius replaces it. high > 0 rejects a path stuck at the origin,
  // and the spread of 2 allows for integer samples; radii from 99.2 to 101.0 pass.
  double low = 1e9, high = 0;
  for (std::size_t i = 0; i < path.pan.size(); ++i) {
    const double radius = std::hypot(double(path.pan[i]), double(path.tilt[i]));
    low = std::min(low, radius);
    high = std::max(high, radius);
  }
  return high > 0 && high - low <= 2.0;
}

TEST(DefaultGeneratorsTest, DrawTheFiguresTheyAreNamedAfter) {
  LuGenList list;
  list.LoadGenerators(kData / "generators.qv7");
  std::map<std::string, Path> paths;
  for (const LuPanTiltGen& figure : list.presets) {
    EXPECT_TRUE(figure.pan.enabled && figure.tilt.enabled) << figure.name;
    paths[figure.name] = drawn(figure);
  }
  // Circle's pan crossings are the reference that Fast circle must beat and Slow wave must stay
  // under.
  const int circleTurns = signChanges(paths["Circle"].pan);
  const std::pair<const char*, std::function<bool(const Path&)>> figures[] = {
      {"Circle", [](const Path& p) { return isRound(p); }},
      {"Ellipse",
       [](const Path& p) {
         // Wider in pan than tilt, at the same rate on both axes.
         return extent(p.tilt) > 0 && extent(p.pan) > extent(p.tilt) && signChanges(p.pan) == signChanges(p.tilt);
       }},
      {"Figure eight",
       [](const Path& p) { return extent(p.tilt) > 0 && signChanges(p.tilt) == 2 * signChanges(p.pan); }},
      {"Horizontal line", [](const Path& p) { return extent(p.pan) > 0 && extent(p.tilt) == 0; }},
      {"Vertical line", [](const Path& p) { return extent(p.tilt) > 0 && extent(p.pan) == 0; }},
      {"Diagonal", [](const Path& p) { return extent(p.pan) > 0 && p.pan == p.tilt; }},
      {"Fast circle", [&](const Path& p) { return isRound(p) && signChanges(p.pan) > circleTurns; }},
      {"Slow wave",
       [&](const Path& p) {
         return signChanges(p.pan) < circleTurns && signChanges(p.tilt) > signChanges(p.pan) && extent(p.tilt) > 0;
       }},
  };
  // An equal count means no loaded preset escapes a check.
  EXPECT_EQ(list.Count(), std::size(figures));
  for (const auto& [name, shape] : figures) {
    // ASSERT stops here, because paths[name] would otherwise insert and test an empty Path.
    ASSERT_TRUE(paths.contains(name)) << name;
    EXPECT_TRUE(shape(paths[name])) << name;
  }
}

}  // namespace
