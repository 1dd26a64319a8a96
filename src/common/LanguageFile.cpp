/*
 * Decodes a language file to UTF-8, choosing the decoder by its byte-order mark, and splits the
 * text into lines. The mark itself is dropped before decoding.
 */
#include "common/LanguageFile.h"

#include <algorithm>
#include <array>

#include "common/TextCodec.h"

namespace {

constexpr std::array<std::uint8_t, 3> kUtf8Mark{0xEF, 0xBB, 0xBF};
constexpr std::array<std::uint8_t, 2> kUtf16LeMark{0xFF, 0xFE};
constexpr std::array<std::uint8_t, 2> kUtf16BeMark{0xFE, 0xFF};
// U+FFFD as UTF-8 bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> mark) {
  // A span shorter than the mark never matches, so a one-byte file falls through to the code page.
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string decodeUtf16(std::span<const std::uint8_t> units, std::string (*decode)(std::span<const std::uint8_t>)) {
  // The decoder receives every unit, an odd trailing byte included.
  std::string text = decode(units);
  // A half code unit at the end is damage too, not something to drop silently.
  if (units.size() % 2 != 0) text += kReplacement;
  return text;
}

}  // namespace

std::string decodeLanguageFile(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, kUtf8Mark)) {
    const auto text = bytes.subspan(kUtf8Mark.size());
    return validUtf8({reinterpret_cast<const char*>(text.data()), text.size()});
  }
  if (startsWith(bytes, kUtf16LeMark)) return decodeUtf16(bytes.subspan(kUtf16LeMark.size()), utf16leToUtf8);
  if (startsWith(bytes, kUtf16BeMark)) return decodeUtf16(bytes.subspan(kUtf16BeMark.size()), utf16beToUtf8);
  // Anything without a recognised mark, an empty file included, goes through windows1250ToUtf8.
  return windows1250ToUtf8(bytes);
}

std::vector<std::string_view> languageLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // "a\r\nb\n" gives "a" and "b", and "\n\n" gives two empty lines. The views point into text,
    // which must outlive them.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}
