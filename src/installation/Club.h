#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/DmxChannels.h"
#include "common/Expected.h"
#include "library/Device.h"
#include "library/Stringio.h"

inline constexpr int kUniverseSize = 512;

// A value forced onto one output channel (0-based index) while blackout is on.
struct BlacOutPair {
  std::int32_t channel = 0;
  std::uint8_t value = 0;

  bool operator==(const BlacOutPair&) const = default;
};

// One installed fixture: a fixture type patched at a start address (1-1024 over both
// universes) with its place on a floor page.
struct LuClubDevice {
  std::shared_ptr<LuDevice> type;  // shared with the library; not stored
  std::int32_t typeId = 0;
  std::int32_t start = 1;
  std::string name;
  bool panInvert = false;
  bool tiltInvert = false;
  bool panTiltSwap = false;
  std::int32_t iconX = 0;
  std::int32_t iconY = 0;
  std::int32_t page = 0;

  static LuClubDevice ofType(std::shared_ptr<LuDevice> type);

  std::int32_t channelCount() const { return type ? type->channelCount() : 0; }
  // As the club grid shows them: universe 0 or 1, addresses 1-512 within it.
  std::int64_t universe() const { return (std::int64_t{start} - 1) / kUniverseSize; }
  std::int64_t startInUniverse() const { return (std::int64_t{start} - 1) % kUniverseSize + 1; }
  std::int64_t endInUniverse() const { return (std::int64_t{start} - 1) % kUniverseSize + channelCount(); }

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("typeId", self.typeId);
    visit("start", self.start);
    visit("name", self.name);
    visit("panInvert", self.panInvert);
    visit("tiltInvert", self.tiltInvert);
    visit("panTiltSwap", self.panTiltSwap);
    visit("iconX", self.iconX);
    visit("iconY", self.iconY);
    visit("page", self.page);
  }
};

// Where the icons of newly installed fixtures go: the main window's icon size setting, its
// width and the width of its group panel, in pixels.
struct IconArea {
  int iconSizeSetting = 1;
  int windowWidth = 0;
  int groupPanelWidth = 0;
};

inline constexpr const char* kClubFileTag = "qv7 clb";

// club.qv7 as stored, before the fixtures are matched with the library's types.
struct ClubFile {
  bool hasHeader = false;
  std::int32_t version = 0;
  std::vector<LuClubDevice> fixtures;

  static ClubFile read(std::span<const std::uint8_t> bytes);
};

// The fixtures installed in the venue and the patch rules: every fixture inside one universe,
// no channel used twice, nothing beyond channel 1024.
class LuClub {
 public:
  using Usage = std::array<std::uint16_t, kDmxChannels>;

  std::vector<std::shared_ptr<LuClubDevice>> fixtures;
  std::vector<BlacOutPair> blackout;  // derived; see rebuildBlackout
  std::int32_t nextIconX = 0;
  std::int32_t nextIconY = 0;

  std::size_t count() const { return fixtures.size(); }
  std::shared_ptr<LuClubDevice> at(std::size_t index) const;
  static const LuDevice& typeOf(const LuClubDevice& fixture);

  // How many fixtures occupy each 0-based channel.
  Usage usage() const;
  bool isRangeFree(bool isNew, std::int32_t oldStart, std::int32_t newStart, std::int32_t n) const;
  // The lowest start address at or after hint where the type fits; 0 when there is none.
  std::int32_t findFreeAddress(const LuDevice& type, std::int32_t hint) const;
  // Installs up to count copies of the template at free addresses from hint, named
  // name_firstNumber, name_firstNumber+1 ... when more than one; returns how many fitted.
  int addFixtures(const LuClubDevice& templ, int firstNumber, int count, std::int32_t hint, const IconArea& area);
  void replaceAt(std::size_t index, const LuClubDevice& edited);
  void removeAt(std::size_t index);
  std::size_t countOfTypeId(std::int32_t id) const;
  void rebuildBlackout();
  void sortByStart();

  Bytes toBytes() const;
  Status save(const std::filesystem::path& path) const;
  // Fixtures whose type id names no type of devices are dropped.
  void load(const std::filesystem::path& path, const DeviceList& devices);
};
