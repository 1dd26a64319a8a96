#pragma once

#include <filesystem>
#include <vector>

#include "cli/DataFileJson.h"
#include "live/PanelFile.h"
#include "playback/generators/PanTiltGen.h"

// Two figure presets using every generator field.
LuGenList sampleGenerators();

// Cue buttons 1 and 2 on the first and last cells, a flash button with music and a last zone
// button.
PanelButtons samplePanel();

struct SampleFile {
  DataFileKind kind;
  Bytes bytes;
};

// One file of each kind as the program writes it now.
std::vector<SampleFile> sampleFiles();

// A sequences file whose one generator record has a version the reader does not read.
Bytes rejectedSequencesFile();

// A project folder of loose files: sampleLibrary()'s fixtures, sampleStore()'s sequences and cues.
bool writeSampleProject(const std::filesystem::path& folder);
