#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/Expected.h"
#include "library/Device.h"
#include "library/Stringio.h"

inline constexpr const char* kLibraryFileTag = "qv7 lib";

// library.qv7 as stored. lastId is nothing when the file ended before it.
struct LibraryFile {
  bool hasHeader = false;
  std::optional<std::int32_t> lastId;
  std::vector<LuDevice> devices;

  static LibraryFile read(std::span<const std::uint8_t> bytes);
};

// The project's fixture types.
class LuLibrary {
 public:
  std::int32_t lastId = 0;  // the highest id ever given; ids are never reused
  DeviceList devices;

  // Stores a copy under the next id.
  void add(const LuDevice& type);
  void removeAt(std::size_t index);
  std::shared_ptr<LuDevice> at(std::size_t index) const;
  std::size_t count() const { return devices.size(); }
  std::shared_ptr<LuDevice> findById(std::int32_t id) const { return findDeviceById(devices, id); }
  // The library's shared reference to this very object.
  std::shared_ptr<LuDevice> findShared(const LuDevice& type) const;
  // Case-insensitive, in the user's locale.
  void sortByName();

  Bytes toBytes() const;
  Status save(const std::filesystem::path& path) const;
  // Replaces the types with what the file holds (none when it cannot be read); lastId is
  // taken from the file when it has one.
  void load(const std::filesystem::path& path);
  Status exportType(std::size_t index, const std::filesystem::path& path) const;
  // The type a ".dev" file holds; nothing when the file cannot be read.
  static std::optional<LuDevice> importType(const std::filesystem::path& path);
};
