#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Conversions between the model's UTF-8 text and the encodings stored in files. Malformed
// input never fails: what cannot be decoded becomes U+FFFD.

std::u16string utf8ToUtf16(std::string_view text);
bool isValidUtf8(std::string_view text);
// Little-endian UTF-16 code units, two bytes each.
std::string utf16leToUtf8(std::span<const std::uint8_t> units);
// Big-endian UTF-16 code units, two bytes each.
std::string utf16beToUtf8(std::span<const std::uint8_t> units);
// The text with every malformed sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);
// The 8-bit code page of legacy files.
std::string windows1250ToUtf8(std::span<const std::uint8_t> bytes);
// The same code page for the module memory image: one byte per character, '?' for a character
// the code page lacks.
std::string utf8ToWindows1250(std::string_view text);
