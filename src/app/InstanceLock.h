#pragma once

#include <filesystem>
#include <optional>

#include "common/UniqueFd.h"

// The lock that keeps a second Lumetra from starting: held while the object lives and released
// by the system when the process ends however it ends.
class InstanceLock {
 public:
  // $XDG_RUNTIME_DIR/lumetra.lock, else /tmp/lumetra-UID.lock.
  static std::filesystem::path DefaultPath();
  // Nothing when another process holds the lock.
  static std::optional<InstanceLock> Acquire(const std::filesystem::path& file);

 private:
  explicit InstanceLock(UniqueFd fd) : fd_(std::move(fd)) {}

  UniqueFd fd_;
};
