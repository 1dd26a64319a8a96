#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a settings answer. Only text media types are taken, and the body is read as
// UTF-8 whether the header or the body says so or neither names a charset; a header naming
// another charset, with no "charset=utf-8" in the body, is refused rather than misread.
// Malformed UTF-8 becomes U+FFFD.
std::optional<std::string> answerText(std::string_view body, std::string_view contentType);
