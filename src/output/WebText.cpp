#include "output/WebText.h"

#include <unicode/unistr.h>

std::string answerText(std::string_view body) {
  std::string text;
  icu::UnicodeString::fromUTF8(icu::StringPiece(body.data(), static_cast<std::int32_t>(body.size())))
      .toUTF8String(text);
  return text;
}
