#include "output/UdpSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

UdpSender::UdpSender() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  if (!fd_.valid()) openError_ = errno;
}

int UdpSender::Option(int level, int option, int value) const {
  if (!fd_.valid()) return openError_;
  return setsockopt(fd_.get(), level, option, &value, sizeof value) == 0 ? 0 : errno;
}

int UdpSender::AllowBroadcast() const { return Option(SOL_SOCKET, SO_BROADCAST, 1); }

int UdpSender::SetMulticast(std::uint8_t timeToLive) const {
  const int error = Option(IPPROTO_IP, IP_MULTICAST_TTL, timeToLive);
  return error != 0 ? error : Option(IPPROTO_IP, IP_MULTICAST_LOOP, 1);
}

// A full send queue drops this one datagram: the next tick carries every channel again, so it is
// no problem to report.
int UdpSender::SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const {
  if (!fd_.valid()) return openError_;
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(port);
  endpoint.sin_addr.s_addr = htonl(address);
  const auto sent = sendto(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                           reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
  if (sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) return 0;
  return errno;
}
