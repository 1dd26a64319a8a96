#pragma once

#include <netinet/in.h>

#include <optional>
#include <span>
#include <string>

#include "FrameRecord.h"
#include "common/UniqueFd.h"

// The module's UDP side on port 6454: discovery, keep-alive, DMX, beat and goodbye.
class UdpService {
 public:
  // Throws when address is not an IPv4 address or a port cannot be bound.
  UdpService(const std::string& address, std::string name, int moduleType, FrameRecord& record);

  // Readable whenever a datagram waits on the address or on its subnet's broadcast address.
  int Fd() const { return ready_.get(); }
  void OnReadable();
  // Sent to the host that keeps the link alive; nobody hears it before the first keep-alive or after a goodbye.
  void OnBeat() const;

 private:
  void receiveFrom(const UniqueFd& socket);
  void handle(std::span<const std::uint8_t> datagram, const sockaddr_in& sender);
  void replyNode(const sockaddr_in& sender) const;
  void replyKeepAlive(std::span<const std::uint8_t> poll, const sockaddr_in& sender);
  void takeDmx(std::span<const std::uint8_t> packet);
  void sendTo(std::span<const std::uint8_t> bytes, const sockaddr_in& to) const;

  UniqueFd socket_;
  // A socket bound to a unicast address hears no broadcast, so the discovery needs one of its own.
  UniqueFd broadcast_;
  UniqueFd ready_;
  in_addr address_{};
  std::string name_;
  int moduleType_;
  FrameRecord& record_;
  std::optional<sockaddr_in> host_;
};
