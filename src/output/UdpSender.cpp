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

namespace {

sockaddr_in endpointOf(std::uint32_t address, std::uint16_t port) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(port);
  endpoint.sin_addr.s_addr = htonl(address);
  return endpoint;
}

// A full send queue drops one datagram: the next tick carries every channel again, so it is no
// problem to report.
int sendError() { return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : errno; }

}  // namespace

int UdpSender::SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const {
  if (!fd_.valid()) return openError_;
  const sockaddr_in endpoint = endpointOf(address, port);
  const auto sent = sendto(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                           reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
  return sent >= 0 ? 0 : sendError();
}

// The headers point into the other two lists, so they are pointed again whenever those may have
// moved.
void UdpSender::Batch::Add(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) {
  endpoints_.push_back(endpointOf(address, port));
  pieces_.push_back({const_cast<std::uint8_t*>(bytes.data()), bytes.size()});
  headers_.resize(endpoints_.size());
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    headers_[i] = {};
    headers_[i].msg_hdr.msg_name = &endpoints_[i];
    headers_[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
    headers_[i].msg_hdr.msg_iov = &pieces_[i];
    headers_[i].msg_hdr.msg_iovlen = 1;
  }
}

// sendmmsg stops at the first datagram that fails; the next call starts with it, reports its
// error, and the rest go on after it.
int UdpSender::Send(Batch& batch) const {
  if (!fd_.valid()) return openError_;
  int problem = 0;
  std::size_t at = 0;
  while (at < batch.headers_.size()) {
    const int sent = sendmmsg(fd_.get(), batch.headers_.data() + at, static_cast<unsigned>(batch.headers_.size() - at),
                              MSG_NOSIGNAL);
    if (sent > 0) {
      at += static_cast<std::size_t>(sent);
      continue;
    }
    if (problem == 0) problem = sendError();
    ++at;
  }
  return problem;
}
