#pragma once

// Two universes of 512 channels: every channel the program patches, plays and sends.
inline constexpr int kDmxChannels = 1024;
