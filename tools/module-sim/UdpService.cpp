/*
 * Plays the module's network side on kArtNetPort. One socket is bound to the given IPv4 address.
 * When that address's interface has a subnet broadcast, a second socket is bound to the broadcast
 * address, and both go into one epoll set. Each datagram is handled by its opcode and exact size:
 * discovery gets a node reply, keep-alive gets a reply and its sender is remembered as the host,
 * goodbye forgets the host, and DMX goes to the frame record. OnBeat sends beat packets to the
 * remembered host, and every reply leaves from the main socket.
 */
#include "UdpService.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "output/ArtNetPackets.h"

namespace {

constexpr std::size_t kOpcodeAt = 8;
constexpr std::size_t kNodeAddressAt = 10;
constexpr std::size_t kNodeNameAt = 26;
constexpr std::size_t kNameRoom = 18;
constexpr std::size_t kDmxHeader = 18;

std::uint16_t opcodeOf(std::span<const std::uint8_t> datagram) {
  // The opcode is two bytes at kOpcodeAt, lowest first.
  return static_cast<std::uint16_t>(datagram[kOpcodeAt] | (datagram[kOpcodeAt + 1] << 8));
}

template <std::size_t N>
std::array<std::uint8_t, N> packetWith(std::uint16_t opcode) {
  std::array<std::uint8_t, N> packet{};
  // Every packet starts with kArtNetIdentifier. The bytes after the opcode stay zero until the
  // caller fills them.
  std::ranges::copy(kArtNetIdentifier, packet.begin());
  packet[kOpcodeAt] = static_cast<std::uint8_t>(opcode & 0xFF);
  packet[kOpcodeAt + 1] = static_cast<std::uint8_t>(opcode >> 8);
  return packet;
}

UniqueFd boundSocket(in_addr address, const std::string& text) {
  UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const int on = 1;
  setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // the host listens on the same port
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(kArtNetPort);
  local.sin_addr = address;
  // A socket that could not be created is reported the same way as a failed bind, naming the
  // address.
  if (!socket.valid() || bind(socket.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    throw std::runtime_error("cannot bind " + text);
  return socket;
}

// The subnet broadcast of the interface holding address; none on loopback or point-to-point links.
std::optional<in_addr> broadcastOf(in_addr address) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<in_addr> broadcast;
  // Stops at the first IPv4, broadcast-capable interface entry that holds exactly this address.
  for (const ifaddrs* entry = list; entry != nullptr && !broadcast; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_netmask == nullptr || entry->ifa_addr->sa_family != AF_INET ||
        (entry->ifa_flags & IFF_BROADCAST) == 0)
      continue;
    if (reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr != address.s_addr) continue;
    const std::uint32_t mask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
    if (ntohl(mask) >= 0xFFFFFFFEu) continue;
    broadcast = in_addr{address.s_addr | ~mask};
  }
  freeifaddrs(list);
  return broadcast;
}

void watch(const UniqueFd& ready, const UniqueFd& socket) {
  epoll_event event{};
  // The event data is left zero, so readiness only says that some watched socket is readable, and
  // the caller has to try both.
  event.events = EPOLLIN;
  if (epoll_ctl(ready.get(), EPOLL_CTL_ADD, socket.get(), &event) != 0)
    throw std::runtime_error("cannot watch the UDP sockets");
}

}  // namespace

UdpService::UdpService(const std::string& address, std::string name, int moduleType, FrameRecord& record)
    : ready_(epoll_create1(EPOLL_CLOEXEC)), name_(std::move(name)), moduleType_(moduleType), record_(record) {
  if (inet_pton(AF_INET, address.c_str(), &address_) != 1) throw std::runtime_error("not an IPv4 address: " + address);
  if (!ready_.valid()) throw std::runtime_error("cannot watch the UDP sockets");
  socket_ = boundSocket(address_, address);
  watch(ready_, socket_);
  if (const auto broadcast = broadcastOf(address_)) {
    char text[INET_ADDRSTRLEN] = {};
    // The text form of the broadcast address is used only in the bind error message.
    inet_ntop(AF_INET, &*broadcast, text, sizeof text);
    broadcast_ = boundSocket(*broadcast, text);
    watch(ready_, broadcast_);
  }
}

void UdpService::OnReadable() {
  // Both sockets are read on every wake. They are nonblocking, so the one with no data just
  // returns an error. Each reads one datagram, and with level-triggered epoll any further ones
  // wake the loop again.
  receiveFrom(socket_);
  if (broadcast_.valid()) receiveFrom(broadcast_);
}

void UdpService::receiveFrom(const UniqueFd& socket) {
  std::array<std::uint8_t, 2048> datagram{};
  sockaddr_in sender{};
  socklen_t senderLength = sizeof sender;
  const ssize_t n =
      recvfrom(socket.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&sender), &senderLength);
  // Receive errors, and datagrams shorter than a discovery packet, are dropped.
  if (n >= static_cast<ssize_t>(kDiscoverySize)) handle(std::span(datagram).first(static_cast<std::size_t>(n)), sender);
}

void UdpService::handle(std::span<const std::uint8_t> datagram, const sockaddr_in& sender) {
  const std::uint16_t opcode = opcodeOf(datagram);
  // Each opcode is accepted only at its exact packet size. Anything else is ignored.
  if (opcode == OpDiscovery && datagram.size() == kDiscoverySize) {
    replyNode(sender);
  } else if (opcode == OpKeepAlive && datagram.size() == kShortPacketSize) {
    replyKeepAlive(datagram, sender);
  } else if (opcode == OpGoodbye && datagram.size() == kShortPacketSize) {
    host_.reset();
  } else if (opcode == OpDmx && datagram.size() == kDmxPacketSize) {
    takeDmx(datagram);
  }
}

void UdpService::replyNode(const sockaddr_in& sender) const {
  auto reply = packetWith<kNodeReplySize>(OpDiscovery);
  // s_addr is in network order, so the four bytes copied are the address in dotted order.
  const auto* parts = reinterpret_cast<const std::uint8_t*>(&address_.s_addr);
  std::copy_n(parts, 4, reply.begin() + kNodeAddressAt);
  // The name is cut to 17 bytes, so at least one zero byte follows it in its 18-byte room.
  std::copy_n(name_.begin(), std::min(name_.size(), kNameRoom - 1), reply.begin() + kNodeNameAt);
  sendTo(reply, sender);
}

void UdpService::replyKeepAlive(std::span<const std::uint8_t> poll, const sockaddr_in& sender) {
  auto reply = packetWith<kShortPacketSize>(OpKeepAliveReply);
  const auto type = static_cast<std::uint32_t>(moduleType_);
  // The module type is written lowest byte first, so type 0x0102 becomes 02 01 00 00.
  for (std::size_t i = 0; i < 4; ++i) reply[12 + i] = static_cast<std::uint8_t>(type >> (8 * i));
  // Eight bytes of the request from offset 16 are echoed back at the same place.
  std::copy_n(poll.begin() + 16, 8, reply.begin() + 16);
  sendTo(reply, sender);
  // A keep-alive from another sender replaces the remembered host.
  host_ = sender;
}

// Channels beyond the length the module's type takes are not the module's to keep.
void UdpService::takeDmx(std::span<const std::uint8_t> packet) {
  const std::size_t length =
      std::min(static_cast<std::size_t>(packet[16] << 8 | packet[17]), DataLengthFor(moduleType_));
  // The universe number is little-endian and goes in the prefix: universe 1 gives a line starting
  // "u1 " before the hex.
  record_.Append(packet.subspan(kDmxHeader, length), "u" + std::to_string(packet[14] | packet[15] << 8) + " ");
}

void UdpService::OnBeat() const {
  // No beat goes out before the first keep-alive or after a goodbye.
  if (host_) sendTo(packetWith<kShortPacketSize>(OpBeat), *host_);
}

void UdpService::sendTo(std::span<const std::uint8_t> bytes, const sockaddr_in& to) const {
  // The send result is not checked, so a reply that fails to go out is lost like a lost datagram.
  sendto(socket_.get(), bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}
