#pragma once

#include <vector>

#include "app/Settings.h"
#include "common/Expected.h"
#include "output/MakeOutput.h"
#include "output/OutputTarget.h"
#include "output/SacnCid.h"

// The standard outputs as the user set them: `OutputCount`, then `Output1`... holding each
// output's text and `Output1Enabled`... whether it runs. An entry that does not read is left out.
std::vector<OutputTarget> ReadOutputs(const Settings& settings);
// The message to show when the settings file cannot be written.
Status WriteOutputs(const Settings& settings, const std::vector<OutputTarget>& outputs);

// The sACN component id, made and kept on first use so receivers see one source across runs.
SacnCid UserSacnCid(const Settings& settings);

// What the outputs are made with: the user's sACN component id and the adapters, each read only
// when an output needs it, so settings without sACN stay untouched.
OutputEnvironment EnvironmentFor(const Settings& settings, const std::vector<OutputTarget>& outputs);
