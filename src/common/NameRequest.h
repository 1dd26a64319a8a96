#pragma once

#include <string>

// The name dialog ("Enter the name") a window must show; on OK it passes the entered name back
// to the command that asked.
struct NameRequest {
  std::string defaultName;

  bool operator==(const NameRequest&) const = default;
};
