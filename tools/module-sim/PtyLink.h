#pragma once

#include <span>
#include <string>

#include "common/UniqueFd.h"

// A pseudo-terminal whose slave is reachable through a symbolic link; the link goes with the object.
class PtyLink {
 public:
  // Throws when the terminal or the link cannot be made; an existing file at linkPath is kept.
  explicit PtyLink(std::string linkPath);
  ~PtyLink();
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  int Fd() const { return master_.get(); }
  void Send(std::span<const std::uint8_t> bytes) const;

 private:
  UniqueFd master_;
  UniqueFd slave_;
  std::string linkPath_;
};
