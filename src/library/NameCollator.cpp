#include "library/NameCollator.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <string_view>

NameCollator::NameCollator() {
  // The C locale names no language, and its collation would put every capital before every
  // small letter; the language-neutral order is what the user expects there.
  const char* locale = uloc_getDefault();
  if (std::string_view(locale) == "en_US_POSIX") locale = "";
  UErrorCode status = U_ZERO_ERROR;
  collator_ = ucol_open(locale, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator_);
    collator_ = nullptr;
  }
  if (collator_ != nullptr) ucol_setStrength(collator_, UCOL_SECONDARY);
}

NameCollator::~NameCollator() { ucol_close(collator_); }

bool NameCollator::less(std::string_view a, std::string_view b) const {
  if (collator_ == nullptr) return a < b;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                   static_cast<int32_t>(b.size()), &status);
  return U_SUCCESS(status) ? result == UCOL_LESS : a < b;
}
