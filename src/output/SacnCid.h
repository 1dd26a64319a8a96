#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The component identifier an sACN source sends in every packet: a UUID, kept in the user
// settings so receivers see the same source across runs.
using SacnCid = std::array<std::uint8_t, 16>;

// A random (version 4) UUID.
SacnCid NewSacnCid();
// 8-4-4-4-12 lower-case hex digits.
std::string SacnCidText(const SacnCid& cid);
std::optional<SacnCid> ParseSacnCid(std::string_view text);
