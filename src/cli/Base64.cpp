/*
 * Standard padded base64. Encoding turns each three bytes into four six-bit symbols; decoding
 * reverses this and rejects text of the wrong length or with foreign characters.
 */
#include "cli/Base64.h"

#include <array>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps every byte to its alphabet index and the rest to -1, built at compile time.
constexpr std::array<int, 256> decodeTable() {
  std::array<int, 256> table{};
  table.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

}  // namespace

std::string base64Encode(const Bytes& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t chunk = std::uint32_t{bytes[i]} << 16;
    if (n > 1) chunk |= std::uint32_t{bytes[i + 1]} << 8;
    if (n > 2) chunk |= bytes[i + 2];
    // n bytes give n+1 symbols and the rest is '='. For example, the single byte 0x4D makes chunk
    // 0x4D0000, symbols 19 and 16, so the output is "TQ==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kAlphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  static constexpr std::array<int, 256> kTable = decodeTable();
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is counted only in the last group; a '=' anywhere else looks up -1 and fails.
    const std::size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    std::uint32_t chunk = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int sextet = k < 4 - padding ? kTable[static_cast<unsigned char>(text[i + k])] : 0;
      if (sextet < 0) return std::nullopt;
      chunk = chunk << 6 | static_cast<std::uint32_t>(sextet);
    }
    // A group with p padding signs gives 3-p bytes.
    for (std::size_t k = 0; k < 3 - padding; ++k) bytes.push_back(static_cast<std::uint8_t>(chunk >> (16 - 8 * k)));
  }
  return bytes;
}
