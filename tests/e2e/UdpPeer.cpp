/*
 * Wraps one UDP socket for end-to-end tests. The constructor binds it to the loopback, send
 * addresses every datagram to the module on the Art-Net port, and receive waits for a single reply
 * with a deadline.
 */
#include "UdpPeer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <stdexcept>

#include "output/ArtNetPackets.h"

UdpPeer::UdpPeer(const std::string& moduleAddress)
    : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), moduleAddress_(moduleAddress) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (!socket_.valid() || bind(socket_.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    throw std::runtime_error("cannot bind the host socket");
}

void UdpPeer::send(std::span<const std::uint8_t> datagram) const {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(kArtNetPort);
  inet_pton(AF_INET, moduleAddress_.c_str(), &to.sin_addr);
  sendto(socket_.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

std::optional<std::vector<std::uint8_t>> UdpPeer::receive(std::chrono::milliseconds timeout) const {
  pollfd readable{socket_.get(), POLLIN, 0};
  // poll returns 0 on timeout and -1 on error; both give no datagram.
  if (poll(&readable, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
  // A datagram longer than 2048 bytes is cut to this size by recv.
  std::array<std::uint8_t, 2048> datagram{};
  const ssize_t n = recv(socket_.get(), datagram.data(), datagram.size(), 0);
  if (n < 0) return std::nullopt;
  return std::vector<std::uint8_t>(datagram.begin(), datagram.begin() + n);
}
