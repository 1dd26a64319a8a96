/*
 * Makes, prints and parses the 16-byte sACN component identifier as a UUID. The text form is 36
 * characters: 32 hex digits with dashes at fixed positions. The printer and the parser share
 * kDashesAt, so SacnCidText output parses back to the same bytes unless all of them are zero.
 */
#include "output/SacnCid.h"

#include <algorithm>
#include <random>

namespace {

constexpr std::array<std::size_t, 4> kDashesAt = {8, 13, 18, 23};
constexpr std::size_t kTextLength = 36;

std::optional<std::uint8_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

bool isDashAt(std::size_t at) { return std::find(kDashesAt.begin(), kDashesAt.end(), at) != kDashesAt.end(); }

}  // namespace

SacnCid NewSacnCid() {
  std::random_device random;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  SacnCid cid{};
  for (auto& b : cid) b = static_cast<std::uint8_t>(byte(random));
  cid[6] = static_cast<std::uint8_t>((cid[6] & 0x0F) | 0x40);  // version 4
  cid[8] = static_cast<std::uint8_t>((cid[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return cid;
}

std::string SacnCidText(const SacnCid& cid) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : cid) {
    // A dash goes in when the text has reached 8, 13, 18 or 23 characters. Each byte adds two
    // digits, so those lengths are hit after bytes 4, 6, 8 and 10.
    if (isDashAt(text.size())) text += '-';
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

// The nil UUID is no source's identity, so a setting that holds it is as good as none.
std::optional<SacnCid> ParseSacnCid(std::string_view text) {
  if (text.size() != kTextLength) return std::nullopt;
  SacnCid cid{};
  std::size_t nibble = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isDashAt(at)) {
      if (text[at] != '-') return std::nullopt;
      continue;
    }
    const auto digit = hexDigit(text[at]);
    if (!digit) return std::nullopt;
    // Each digit shifts the byte's earlier nibble up, so "a" then "b" gives 0xab. Upper-case
    // digits parse too, though the printer writes lower case.
    cid[nibble / 2] = static_cast<std::uint8_t>(cid[nibble / 2] << 4 | *digit);
    ++nibble;
  }
  if (std::all_of(cid.begin(), cid.end(), [](std::uint8_t b) { return b == 0; })) return std::nullopt;
  return cid;
}
