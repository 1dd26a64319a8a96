#pragma once

#include <array>
#include <cstdint>

// While it lives, the calling thread meets file permissions as an ordinary user does: a test run
// as root gives up the capabilities that override them and takes them back at the end. Other
// threads and a user without those capabilities are not affected.
class PermissionsEnforced {
 public:
  PermissionsEnforced();
  ~PermissionsEnforced();
  PermissionsEnforced(const PermissionsEnforced&) = delete;
  PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

 private:
  std::array<std::uint32_t, 2> effective_{};
};
