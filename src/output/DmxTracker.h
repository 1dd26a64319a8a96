#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "installation/Club.h"
#include "output/DmxImage.h"

struct TrackerColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const TrackerColour&) const = default;
};

struct TrackerPoint {
  int x = 0;
  int y = 0;

  bool operator==(const TrackerPoint&) const = default;
};

// One dot of pen width 5; black where the colour is missing.
struct TrackerDot {
  TrackerPoint at;
  std::optional<TrackerColour> colour;

  bool operator==(const TrackerDot&) const = default;
};

// Where pan and tilt (0..65535) land on a canvas of width x height: a 5-pixel margin, rounded.
TrackerPoint trackerPoint(std::uint16_t pan, std::uint16_t tilt, int width, int height);

// The beam trails of the DMX tracker. Each fixture gets the next colour of eleven the first time
// it is tracked and keeps it for the run; a step redraws its last point in that colour and its
// current point in black, so the history shows in colour and the position in black.
class LuDmxTracker {
 public:
  static constexpr std::size_t kColours = 11;
  static const std::array<TrackerColour, kColours> kColourTable;

  void resize(int width, int height);
  // The dots one step draws, in selection order; a fixture without active pan/tilt stays put.
  std::vector<TrackerDot> step(const std::vector<std::shared_ptr<LuClubDevice>>& selection,
                               const DmxImage::Values& frame);

 private:
  struct Trail {
    TrackerPoint last{-10, -10};
    TrackerColour colour;
  };

  std::optional<TrackerPoint> pointOf(const LuClubDevice& fixture, const DmxImage::Values& frame) const;

  int width_ = 10;
  int height_ = 10;
  std::size_t nextColour_ = 0;
  // Keyed by the fixture itself, not by its address: a fixture made later where a freed one lived
  // starts a trail of its own.
  std::map<std::weak_ptr<LuClubDevice>, Trail, std::owner_less<std::weak_ptr<LuClubDevice>>> trails_;
};
