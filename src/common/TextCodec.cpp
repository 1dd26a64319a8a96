/*
 * Converts between UTF-8, UTF-16 in either byte order and the windows-1250 code page with ICU.
 * Each decoding path substitutes U+FFFD for malformed input, and any ICU failure gives an empty
 * string rather than an error. validUtf8 round-trips through UTF-16 so that the substitution
 * happens on the first leg.
 */
#include "common/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

namespace {

constexpr UChar32 kReplacement = 0xFFFD;
constexpr const char* kLegacyCodePage = "windows-1250";

std::string utf16ToUtf8(const char16_t* units, std::size_t count) {
  if (count == 0) return {};
  // Three UTF-8 bytes per UTF-16 unit cover the worst case: a BMP character needs at most three
  // bytes, and a surrogate pair of two units needs four.
  std::string text(count * 3, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8WithSub(text.data(), static_cast<int32_t>(text.size()), &length, units, static_cast<int32_t>(count),
                     kReplacement, nullptr, &status);
  if (U_FAILURE(status)) return {};
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  if (text.empty()) return {};
  // One UTF-16 unit per UTF-8 byte always suffices, because a character never needs more units
  // than its encoding has bytes, and a replaced byte becomes one unit.
  std::u16string units(text.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8WithSub(units.data(), static_cast<int32_t>(units.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), kReplacement, nullptr, &status);
  if (U_FAILURE(status)) return {};
  units.resize(static_cast<std::size_t>(length));
  return units;
}

bool isValidUtf8(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // Preflighting with a null buffer only counts. Invalid input shows up as an error status, while
  // a buffer overflow means the text was valid but did not fit.
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING || U_SUCCESS(status);
}

std::string utf16leToUtf8(std::span<const std::uint8_t> units) {
  std::vector<char16_t> host(units.size() / 2);
  // Low byte first, so bytes 0x41 0x00 become U+0041. Halving the size drops an odd trailing byte.
  for (std::size_t i = 0; i < host.size(); ++i) host[i] = static_cast<char16_t>(units[2 * i] | units[2 * i + 1] << 8);
  return utf16ToUtf8(host.data(), host.size());
}

std::string utf16beToUtf8(std::span<const std::uint8_t> units) {
  std::vector<char16_t> host(units.size() / 2);
  // High byte first, so bytes 0x00 0x41 become U+0041.
  for (std::size_t i = 0; i < host.size(); ++i) host[i] = static_cast<char16_t>(units[2 * i] << 8 | units[2 * i + 1]);
  return utf16ToUtf8(host.data(), host.size());
}

std::string validUtf8(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  return utf16ToUtf8(units.data(), units.size());
}

std::string windows1250ToUtf8(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // Every byte of this code page becomes at most three bytes of UTF-8.
  std::string text(bytes.size() * 3 + 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t written =
      ucnv_convert("UTF-8", kLegacyCodePage, text.data(), static_cast<int32_t>(text.size()),
                   reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return {};
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::string utf8ToWindows1250(std::string_view text) {
  const std::u16string units = utf8ToUtf16(text);
  // Empty text, or a failed decode, returns before any converter is opened.
  if (units.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(kLegacyCodePage, &status), ucnv_close);
  if (U_FAILURE(status)) return {};
  // Characters missing from the code page are written as '?' instead of ICU's default substitute.
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  if (U_FAILURE(status)) return {};
  // A single-byte code page: never more bytes than UTF-16 code units.
  std::string bytes(units.size(), '\0');
  const int32_t written = ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                          units.data(), static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return {};
  bytes.resize(static_cast<std::size_t>(written));
  return bytes;
}
