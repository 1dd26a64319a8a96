#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Expected.h"
#include "library/ColourPicture.h"

// A fixture definition in the open ".qxf" XML format, read into plain values.

// Real definitions stay far below this; a larger file is refused before it is parsed.
inline constexpr std::size_t kMaxQxfBytes = 4 * 1024 * 1024;

// One DMX range of a channel and what it does.
struct QxfCapability {
  std::uint8_t min = 0;
  std::uint8_t max = 0;
  std::string name;
  std::string preset;
  std::optional<RgbColour> colour;
  std::optional<RgbColour> colour2;  // the second half of a split colour

  std::uint8_t middle() const { return static_cast<std::uint8_t>((min + max) / 2); }
};

struct QxfChannel {
  std::string name;
  std::string preset;  // empty when the channel has none
  std::string group;   // the Group element's text; empty when there is none
  bool fineByte = false;
  std::string colour;  // the Colour element's text
  // Ranges in file order; a range that overlaps an earlier one is left out.
  std::vector<QxfCapability> capabilities;
};

struct QxfModeChannel {
  std::uint32_t number = 0;  // 0-based position in the mode
  std::string channel;       // the name of a channel of the definition
};

struct QxfMode {
  std::string name;
  std::vector<QxfModeChannel> channels;           // ascending numbers, each number once
  std::vector<std::vector<std::uint32_t>> heads;  // mode channel numbers of each head

  // One past the highest channel number: the mode's footprint.
  std::size_t channelCount() const { return channels.empty() ? 0 : channels.back().number + std::size_t{1}; }
};

struct QxfDefinition {
  std::string manufacturer;
  std::string model;
  std::vector<QxfChannel> channels;
  std::vector<QxfMode> modes;

  const QxfChannel* channelNamed(std::string_view name) const;
};

// The definition, or the one-line reason it cannot be read: not XML, not a fixture definition,
// no modes, a capability value outside 0-255 or a range that runs backwards.
Expected<QxfDefinition> parseQxf(std::string_view text);
// The same for a file, refused unread when it is larger than kMaxQxfBytes.
Expected<QxfDefinition> readQxfFile(const std::filesystem::path& path);
