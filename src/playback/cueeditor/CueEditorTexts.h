#pragma once

#include <array>
#include <cstdint>

#include "common/UserMessage.h"

// The cue editor's and the cue picker's own texts, untranslated.
inline constexpr const char* kCueEditorCaption = "Cue";
inline constexpr const char* kCueGridHeader = "CUE";
inline constexpr const char* kActiveLabel = "Act.";
inline constexpr const char* kFadeLabel = "Fade";
inline constexpr const char* kMusicLabel = "Mus.";
inline constexpr const char* kMusicBitsLabel = "Bits";
inline constexpr std::array<std::int32_t, 5> kMusicBitsChoices{1, 2, 4, 8, 16};
inline constexpr const char* kCuePickerCaption = "Available CUEs";
inline constexpr const char* kCuePickerLoad = "Load";
inline constexpr const char* kCuePickerCancel = "Cancel";

// "Remove" asks this first; only Yes removes.
UserMessage removeCueQuestion();
