/*
 * Wraps libcurl's escape and unescape calls; each result goes into a unique_ptr that frees it with
 * curl_free once it has been copied into a std::string.
 */
#include "output/UrlText.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

}  // namespace

std::optional<std::string> urlEscaped(std::string_view text) {
  const std::unique_ptr<char, CurlFree> out(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  if (!out) return std::nullopt;
  return std::string(out.get());
}

std::string urlUnescaped(std::string_view text) {
  int length = 0;
  const std::unique_ptr<char, CurlFree> out(
      curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length));
  // The copy uses the decoded length rather than stopping at the first zero byte, so an encoded
  // %00 stays in the result.
  return out ? std::string(out.get(), static_cast<std::size_t>(length)) : std::string();
}
