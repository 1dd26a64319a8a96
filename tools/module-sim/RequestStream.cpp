/*
 * Buffers the host's bytes and passes each complete request to the handler in order. It then drops
 * what was used and keeps any partial request for the next Feed.
 */
#include "RequestStream.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kStart = 0xAA;
constexpr std::size_t kHeaderLength = 16;

}  // namespace

void RequestStream::Feed(std::span<const std::uint8_t> bytes, const Handler& handle) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  std::size_t at = 0;
  for (;;) {
    at = static_cast<std::size_t>(
        std::find(pending_.begin() + static_cast<std::ptrdiff_t>(at), pending_.end(), kStart) - pending_.begin());
    // At least a header's worth must be buffered before the length code at offset 1 is read.
    if (pending_.size() - at < kHeaderLength) break;
    const std::size_t length = lengthOf_(pending_[at + 1]);
    if (pending_.size() - at < length) break;
    handle(std::span(pending_).subspan(at, length));
    at += length;
  }
  // This drops both the handled requests and any bytes skipped before a marker. When no marker is
  // found, everything goes.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
}
