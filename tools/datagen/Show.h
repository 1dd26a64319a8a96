#pragma once

#include <string>
#include <vector>

#include "cli/DataFileJson.h"

// cues.qv7 from a cues.json document: cues numbered from 1 in order, their slots naming
// sequences by name (sequence k is number k + 1). A slot's speed is an offset from the cue's
// speed, as the cue editor shows it. Throws JsonError.
Json cuesDocument(const Json& source, const std::vector<std::string>& sequenceNames);

// panel.qv7 from a panel.json document naming cues and sequences by name. Throws JsonError.
Json panelDocument(const Json& source, const std::vector<std::string>& cueNames,
                   const std::vector<std::string>& sequenceNames);
