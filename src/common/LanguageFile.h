#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A language file's bytes as UTF-8 text. A byte-order mark selects UTF-8, UTF-16 little-endian
// or big-endian; without one the file is in the legacy 8-bit code page. Whatever cannot be
// decoded becomes U+FFFD, so a damaged file still yields the lines it can.
std::string decodeLanguageFile(std::span<const std::uint8_t> bytes);

// Each line ends at "\n", with an optional "\r" before it; text after the last "\n" is a line
// as well, but a final "\n" opens no further empty line.
std::vector<std::string_view> languageLines(std::string_view text);
