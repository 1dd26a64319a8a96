#pragma once

#include <filesystem>

// Writes the program folder's data into out: library.qv7 and generators.qv7 from the sources in
// data, and the demo project folder out/demo from data/demo. Every file goes through
// lumetra-cli's pack code. Throws SourceError.
void buildProgramData(const std::filesystem::path& data, const std::filesystem::path& out);
