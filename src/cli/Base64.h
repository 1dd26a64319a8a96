#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "library/Stringio.h"

std::string base64Encode(const Bytes& bytes);
// Nothing when the text is not padded base64.
std::optional<Bytes> base64Decode(std::string_view text);
