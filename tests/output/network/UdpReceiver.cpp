/*
 * Implements the test receiver. The constructor opens and binds a UDP socket, Join adds a loopback
 * multicast membership, Next waits with poll for one datagram, and All collects datagrams until a
 * quiet period passes. If any constructor step fails, fd_ stays invalid, Next returns nothing at
 * once, and All returns an empty list.
 */
#include "UdpReceiver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <utility>

UdpReceiver::UdpReceiver(const std::string& address, std::uint16_t port) {
  // The socket is held locally, so any early return below closes it and leaves fd_ empty.
  UniqueFd fd(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  const int on = 1;
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(port);
  // SO_REUSEADDR is set before bind, so several receivers in one test can share address and port.
  if (!fd.valid() || inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1 ||
      setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(fd.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0)
    return;
  fd_ = std::move(fd);
}

bool UdpReceiver::Join(const std::string& group) const {
  ip_mreq request{};
  // The membership is taken on loopback, because the private network routes the groups to lo.
  request.imr_interface.s_addr = htonl(INADDR_LOOPBACK);
  return inet_pton(AF_INET, group.c_str(), &request.imr_multiaddr) == 1 &&
         setsockopt(fd_.get(), IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0;
}

std::optional<Bytes> UdpReceiver::Next(std::chrono::milliseconds wait) const {
  pollfd waiting{fd_.get(), POLLIN, 0};
  // A timeout, a poll error or an invalid socket all give no datagram.
  if (!fd_.valid() || poll(&waiting, 1, static_cast<int>(wait.count())) <= 0) return std::nullopt;
  // The 2048-byte buffer holds a 638-byte sACN packet. recv truncates any longer datagram, and the
  // vector is then cut to the length received.
  Bytes datagram(2048);
  const auto length = recv(fd_.get(), datagram.data(), datagram.size(), 0);
  if (length < 0) return std::nullopt;
  datagram.resize(static_cast<std::size_t>(length));
  return datagram;
}

std::vector<Bytes> UdpReceiver::All(std::chrono::milliseconds quiet) const {
  std::vector<Bytes> datagrams;
  while (auto datagram = Next(quiet)) datagrams.push_back(std::move(*datagram));
  return datagrams;
}
