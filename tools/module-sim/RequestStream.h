#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Cuts the byte stream from the host into whole requests; bytes before a start marker are skipped.
class RequestStream {
 public:
  using LengthOf = std::function<std::size_t(std::uint8_t code)>;
  using Handler = std::function<void(std::span<const std::uint8_t> request)>;

  explicit RequestStream(LengthOf lengthOf) : lengthOf_(std::move(lengthOf)) {}

  void Feed(std::span<const std::uint8_t> bytes, const Handler& handle);

 private:
  LengthOf lengthOf_;
  std::vector<std::uint8_t> pending_;
};
