#pragma once

#include <optional>

#include "common/NameRequest.h"
#include "common/UserMessage.h"

// What a cue editor command leaves for the window to do.
struct CueEditOutcome {
  bool panelChanged = false;           // the direct access panel redraws its cue buttons
  std::optional<UserMessage> message;  // to show, e.g. a cue file that could not be written

  bool operator==(const CueEditOutcome&) const = default;
};
