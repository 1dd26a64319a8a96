#pragma once

#include <array>
#include <cstdint>

// What the right-press menus of the panel's cells show; the window translates the texts.

struct CueMenu {
  bool removeEnabled = false;

  bool operator==(const CueMenu&) const = default;
};

struct MusicItem {
  const char* text;
  std::int32_t musicBits;
};

inline constexpr std::array<MusicItem, 6> kMusicItems{{
    {"None", 0},
    {"  1 bit", 1},
    {"  2 bit", 2},
    {"  4 bit", 4},
    {"  8 bit", 8},
    {"16 bit", 16},
}};

bool isMusicItemValue(std::int32_t musicBits);

struct SequenceMenu {
  bool flashEnabled = false;
  bool musicEnabled = false;
  bool removeEnabled = false;
  bool flashChecked = false;
  std::int32_t musicBits = 0;  // the marked music item

  bool operator==(const SequenceMenu&) const = default;
};
