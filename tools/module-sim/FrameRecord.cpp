/*
 * Writes each frame as one text line to a file opened for appending. An empty path leaves the file
 * closed, and then every Append does nothing.
 */
#include "FrameRecord.h"

#include <array>

FrameRecord::FrameRecord(const std::string& path) {
  if (!path.empty()) out_.open(path, std::ios::app);
}

void FrameRecord::Append(std::span<const std::uint8_t> channels, const std::string& prefix) {
  if (!out_.is_open()) return;
  static constexpr std::array<char, 16> kDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                                '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::string line = prefix;
  line.reserve(prefix.size() + channels.size() * 2 + 1);
  for (const std::uint8_t value : channels) {
    // The high nibble comes first, so 0x3C becomes "3c".
    line += kDigits[value >> 4];
    line += kDigits[value & 0x0F];
  }
  line += '\n';
  out_ << line << std::flush;  // readers watch the file while the module runs
}
