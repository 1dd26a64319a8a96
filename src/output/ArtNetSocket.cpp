/*
 * Wraps a bound IPv4 UDP socket. The constructor keeps the descriptor only when parsing, address
 * reuse, broadcast and bind all succeed. Any failure leaves the socket closed, and every call then
 * returns false, 0 or nothing. Addresses cross the interface in host order and are converted at
 * each system call.
 */
#include "output/ArtNetSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

#include "output/ArtNetAdapters.h"

namespace {

sockaddr_in EndpointOf(std::uint32_t address, std::uint16_t port) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(port);
  endpoint.sin_addr.s_addr = htonl(address);
  return endpoint;
}

bool EnableOption(int fd, int option) {
  const int on = 1;
  return setsockopt(fd, SOL_SOCKET, option, &on, sizeof on) == 0;
}

}  // namespace

ArtNetSocket::ArtNetSocket(const std::string& bindAddress, std::uint16_t port) {
  const auto address = ParseIpv4(bindAddress);
  if (!address) return;
  // SOCK_CLOEXEC keeps the descriptor from passing to child processes.
  UniqueFd fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return;
  const sockaddr_in endpoint = EndpointOf(*address, port);
  if (EnableOption(fd.get(), SO_REUSEADDR) && EnableOption(fd.get(), SO_BROADCAST) &&
      bind(fd.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0)
    fd_ = std::move(fd);
}

std::uint16_t ArtNetSocket::LocalPort() const {
  sockaddr_in endpoint{};
  socklen_t size = sizeof endpoint;
  if (!fd_.valid() || getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&endpoint), &size) != 0) return 0;
  return ntohs(endpoint.sin_port);
}

bool ArtNetSocket::SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const {
  if (!fd_.valid()) return false;
  const sockaddr_in endpoint = EndpointOf(address, port);
  // MSG_DONTWAIT makes a full send buffer fail at once instead of blocking the tick, and
  // MSG_NOSIGNAL suppresses SIGPIPE; a partial send counts as failure.
  const auto sent = sendto(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&endpoint),
                           sizeof endpoint);
  return sent == static_cast<ssize_t>(bytes.size());
}

std::optional<ArtNetSocket::Received> ArtNetSocket::Receive(std::span<std::uint8_t> buffer,
                                                            std::chrono::milliseconds timeout) const {
  if (!fd_.valid()) return std::nullopt;
  pollfd waiting{fd_.get(), POLLIN, 0};
  // A timeout and a poll error both give nothing; a timeout of zero only checks whether a datagram
  // is already waiting.
  if (poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
  sockaddr_in sender{};
  socklen_t size = sizeof sender;
  // MSG_TRUNC makes recvfrom return the datagram's full length even when the buffer is shorter, so
  // callers must clamp before reading.
  const auto length =
      recvfrom(fd_.get(), buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&sender), &size);
  if (length < 0) return std::nullopt;
  return Received{static_cast<std::size_t>(length), ntohl(sender.sin_addr.s_addr)};
}
