#pragma once

#include <optional>
#include <string>
#include <string_view>

// Percent-encoding of URL text through libcurl. Every byte outside the unreserved set is
// escaped, so escaped text can never add a path, query or fragment of its own.
std::optional<std::string> urlEscaped(std::string_view text);
// Empty when the text cannot be decoded.
std::string urlUnescaped(std::string_view text);
