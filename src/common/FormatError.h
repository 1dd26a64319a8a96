#pragma once

#include <stdexcept>

// A stored record in a form this program does not read; the message is shown to the user.
class UnsupportedFormat : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
