/*
 * Parses typed channel and value text strictly, and builds the error shown for out-of-range
 * values.
 */
#include "library/EditRules.h"

#include <charconv>
#include <string>

std::optional<int> parseInRange(std::string_view text, int low, int high) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // Trims trailing blanks as well. from_chars takes no leading '+', so it is stripped; a '-' stays
  // and parses as a negative number.
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Any trailing non-digit, as in "12a", fails the whole parse instead of giving 12.
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

UserMessage invalidDmxValue(int low, int high) {
  return {MessageKind::Error,
          {{"Invalid DMX value\nValid values:", true}, {" " + std::to_string(low) + "-" + std::to_string(high), false}},
          ButtonOk};
}
