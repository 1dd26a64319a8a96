#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/Expected.h"
#include "library/RecordDescription.h"
#include "library/Stringio.h"
#include "playback/generators/Generator.h"

// A named figure: the pan and the tilt generator of one fixture.
struct LuPanTiltGen {
  static constexpr std::int32_t recordVersion = 2;
  static constexpr std::int32_t oldestVersion = 1;
  static constexpr const char* refusal = "LuPanTiltGen::load: unsupported file format";
  // The version alone: a bad record further on is still reported.
  static constexpr std::size_t minBytes = 4;

  std::string name;
  LuGenerator pan;
  LuGenerator tilt;

  void Write(OutStream& out) const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("name", self.name, {.wideSince = 2});
    visit("pan", self.pan);
    visit("tilt", self.tilt);
  }

  bool operator==(const LuPanTiltGen&) const = default;
};

inline constexpr const char* kGeneratorsFileTag = "qv7 gen";

// The figure presets, in the order they were saved.
class LuGenList {
 public:
  static constexpr std::int32_t recordVersion = 1;
  static constexpr std::int32_t oldestVersion = 1;
  static constexpr const char* refusal = "LuGenList::load: unsupported file format";

  std::vector<LuPanTiltGen> presets;

  void Add(const LuPanTiltGen& preset) { presets.push_back(preset); }
  void RemoveAt(std::size_t index) { presets.erase(presets.begin() + static_cast<std::ptrdiff_t>(index)); }
  const LuPanTiltGen& At(std::size_t index) const { return presets.at(index); }
  std::size_t Count() const { return presets.size(); }

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    // Older generators lack fields: a preset keeps those of the preset before it.
    visit("presets", self.presets, {.readOver = true});
  }

  // generators.qv7: nullopt when the bytes are too short to hold the tag; throws
  // UnsupportedFormat for another tag or a record version it does not read.
  static std::optional<LuGenList> FromBytes(std::span<const std::uint8_t> bytes);
  Bytes toBytes() const;
  Status SaveGenerators(const std::filesystem::path& path) const;
  // A missing file changes nothing; a rejected one throws and leaves the list as it was.
  void LoadGenerators(const std::filesystem::path& path);
};
