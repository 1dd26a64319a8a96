#pragma once

#include <array>
#include <cstdint>

inline constexpr int kAddressSwitches = 9;

// The DIP switches a fixture is set to for a start address: switch k is on when bit k - 1 is
// set. Nine switches reach 511, so the address counts within its universe.
constexpr std::array<bool, kAddressSwitches> addressSwitches(std::int32_t start) {
  std::array<bool, kAddressSwitches> on{};
  for (int k = 0; k < kAddressSwitches; ++k) on[static_cast<std::size_t>(k)] = ((start >> k) & 1) != 0;
  return on;
}
