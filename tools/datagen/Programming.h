#pragma once

#include <vector>

#include "cli/DataFileJson.h"
#include "datagen/Rig.h"
#include "playback/engine/Sequence.h"
#include "playback/generators/PanTiltGen.h"

// The sequences of a sequences.json document, numbered from 1 in order. The sequence editor's
// way of recording is followed: each scene starts as a copy of the one before it, and every
// "set" entry sets functions of its fixtures through the manual controls while the DMX space's
// edit mode records them into the scene. Throws JsonError.
std::vector<LuSequence> programSequences(const Json& source, const Rig& rig, const LuGenList& figures);

Json sequencesDocument(const std::vector<LuSequence>& sequences);
