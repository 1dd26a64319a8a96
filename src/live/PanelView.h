#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/UserMessage.h"
#include "live/LuCueButtons.h"
#include "live/LuSeqButtons.h"
#include "live/PanelFile.h"

// What the control panel window paints, read in one go every 50 ms.

// Translated pieces followed by untranslated ones, as in a message.
using Caption = std::vector<TextPiece>;

enum class IntensityMode { Auto, Manual };

struct CellView {
  std::string caption;
  bool lit = false;

  bool operator==(const CellView&) const = default;
};

struct ZoneView {
  std::string name;
  std::string playing;  // the sequence of the zone's engine
  char pageLetter = 'A';
  std::array<CellView, kZoneRows> cells;
  // The intensity bar: red at the slot's override while it is set, otherwise blue at the
  // engine's slot intensity; percent of the name cell's height, from its foot.
  bool overridden = false;
  std::int32_t intensityPercent = 100;
  bool locked = false;
  std::int32_t widthPercent = 0;
};

struct PanelView {
  char cuePageLetter = 'A';
  std::array<CellView, kCueCells> cueCells;
  std::array<ZoneView, kZones> zones;
  std::int32_t masterIntensity = 100;
  Caption masterIntensityCaption;
  IntensityMode mode = IntensityMode::Auto;
  Caption modeCaption;
  std::int32_t speed = 0;
  Caption speedCaption;
  std::int32_t genAmplitude = 100;
  Caption genAmplitudeCaption;
};
