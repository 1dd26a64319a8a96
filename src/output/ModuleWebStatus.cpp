/*
 * Parses the module's serial answer and status line into ModuleStatus and formats the serial back
 * as digits. parseStatusLine reads 47 comma-separated integers (groupA, then groupB), then a
 * compact serial part, six further numbers and two text fields after "QV_". Both parsers return
 * how many fields sscanf matched, and fields after the first mismatch keep their previous values.
 */
#include "output/ModuleWebStatus.h"

#include <cstdio>

namespace {

constexpr std::size_t statusInts = 47;

// A field of at most 31 bytes may end inside a multi-byte character; the stray bytes go.
void dropPartialUtf8Tail(std::string& text) {
  // Steps back over continuation bytes to the last lead byte. For "ab\xC3" the lead is 0xC3, which
  // needs 2 bytes but has 1, so the text becomes "ab"; "ab\xC3\xA9" is complete and stays.
  std::size_t lead = text.size();
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0U) == 0x80U) --lead;
  // Text made only of continuation bytes has no lead byte to judge and is kept.
  if (lead == 0) return;
  const auto first = static_cast<unsigned char>(text[lead - 1]);
  const std::size_t length = first >= 0xF0U ? 4 : first >= 0xE0U ? 3 : first >= 0xC0U ? 2 : 1;
  if (text.size() - (lead - 1) < length) text.resize(lead - 1);
}

int& statusInt(ModuleStatus& status, std::size_t index) {
  // Indexes 0 to 9 fall in groupA; 10 to 46 fall in groupB at the index minus 10.
  return index < status.groupA.size() ? status.groupA[index] : status.groupB[index - status.groupA.size()];
}

}  // namespace

int parseSerialAnswer(std::string_view text, ModuleStatus& status) {
  const std::string line(text);
  auto& s = status.serial;
  const int read = std::sscanf(line.c_str(), "%04d%02d%02d%02d%02d%02d%01d%01d,%d", &s[0], &s[1], &s[2], &s[3], &s[4],
                               &s[5], &s[6], &s[7], &status.serialTail);
  // sscanf returns EOF, a negative value, on empty input; that counts as zero fields.
  return read < 0 ? 0 : read;
}

int parseStatusLine(std::string_view text, ModuleStatus& status) {
  const std::string line(text);
  const char* rest = line.c_str();
  int read = 0;
  for (std::size_t i = 0; i < statusInts; ++i) {
    int used = 0;
    if (std::sscanf(rest, "%d,%n", &statusInt(status, i), &used) != 1) return read;
    ++read;
    // used stays 0 when no comma follows the integer, so that integer was the last one and parsing
    // ends there.
    if (used == 0) return read;
    rest += used;
  }
  char identity[32] = {};
  char trailing[32] = {};
  auto& s = status.serial;
  // serial[4], the software version, and serial[7] are not in the status line, so they keep
  // whatever the serial answer put there.
  const int tail = std::sscanf(rest, "%04d%02d%02d%02d,%d,%d,%d,%d,%d,%d,QV_%31[^,],%31[^,]", &s[0], &s[1], &s[2],
                               &s[3], &s[5], &s[6], &status.further[0], &status.further[1], &status.dmxChannels,
                               &status.lastFurther, identity, trailing);
  if (tail <= 0) return read;
  // 11 matches mean the identity was read; 12 mean the trailing text was read too.
  if (tail >= 11) {
    status.identity = identity;
    dropPartialUtf8Tail(status.identity);
  }
  if (tail >= 12) {
    status.trailing = trailing;
    dropPartialUtf8Tail(status.trailing);
  }
  return read + tail;
}

std::string formatSerial(const ModuleStatus& status) {
  const auto& s = status.serial;
  char text[64];
  // 64 bytes holds the sixteen digits while every field stays within its width; larger values
  // print more digits.
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%01d%01d", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
  return text;
}
