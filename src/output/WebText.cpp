#include "output/WebText.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isTextMedia(const std::string& contentType) {
  const std::string media = contentType.substr(0, contentType.find(';'));
  const auto start = media.find_first_not_of(" \t");
  if (start == std::string::npos) return true;
  const std::string_view type = std::string_view(media).substr(start);
  return type.starts_with("text/") || type.starts_with("application/json");
}

}  // namespace

std::optional<std::string> answerText(std::string_view body, std::string_view contentType) {
  const std::string type = lowered(contentType);
  if (!isTextMedia(type)) return std::nullopt;
  const bool utf8 = type.find("utf-8") != std::string::npos || lowered(body).find("charset=utf-8") != std::string::npos;
  if (!utf8 && type.find("charset=") != std::string::npos) return std::nullopt;
  std::string text;
  icu::UnicodeString::fromUTF8(icu::StringPiece(body.data(), static_cast<std::int32_t>(body.size())))
      .toUTF8String(text);
  return text;
}
