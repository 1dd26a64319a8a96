#pragma once

#include <string>
#include <string_view>

#include "common/Bytes.h"

// The bytes of a language file as an editor would save the text.

inline Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// UTF-8 behind its byte order mark.
inline Bytes utf8File(std::string_view text) { return bytesOf("\xEF\xBB\xBF" + std::string(text)); }
