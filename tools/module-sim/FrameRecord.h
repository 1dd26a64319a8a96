#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

// Appends each DMX frame's channel values as one line of two hex digits per channel, after an optional prefix.
class FrameRecord {
 public:
  explicit FrameRecord(const std::string& path);

  bool IsOpen() const { return out_.is_open(); }
  void Append(std::span<const std::uint8_t> channels, const std::string& prefix = "");

 private:
  std::ofstream out_;
};
