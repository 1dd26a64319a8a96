#pragma once

#include <string>
#include <string_view>

// The text of a settings answer. The module answers in UTF-8 whatever its headers say, so the
// body is always read as UTF-8; malformed UTF-8 becomes U+FFFD.
std::string answerText(std::string_view body);
