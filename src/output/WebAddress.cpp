/*
 * Accepts a reported module address only if it is a dotted IPv4 host with an optional decimal
 * port, and prefixes it with the scheme.
 */
#include "output/WebAddress.h"

#include <arpa/inet.h>

#include <charconv>

namespace {

bool isPort(std::string_view text) {
  // The five-digit limit keeps from_chars within range; 0 and values above 65535 are then refused
  // by the range test.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  unsigned port = 0;
  std::from_chars(text.data(), text.data() + text.size(), port);
  return port >= 1 && port <= 65535;
}

}  // namespace

std::optional<std::string> moduleBaseUrl(std::string_view address) {
  const auto colon = address.find(':');
  const std::string host(address.substr(0, colon));
  if (colon != std::string_view::npos && !isPort(address.substr(colon + 1))) return std::nullopt;
  in_addr parsed{};
  if (inet_pton(AF_INET, host.c_str(), &parsed) != 1) return std::nullopt;
  return "http://" + std::string(address);
}
