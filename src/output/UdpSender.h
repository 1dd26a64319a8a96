#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <span>
#include <vector>

#include "common/UniqueFd.h"

// The non-blocking UDP socket a standard output sends from. Each call answers with an error
// number, 0 when it went well, so the tick can publish it without allocating.
class UdpSender {
 public:
  UdpSender();

  int AllowBroadcast() const;
  // Multicast leaves with this hop limit and loops back to receivers on this machine.
  int SetMulticast(std::uint8_t timeToLive) const;
  // Addresses are in host byte order.
  int SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) const;

  // Datagrams that go out together on every tick, in as few calls as the system allows: their
  // destinations and buffers are fixed when they are added, so sending builds nothing.
  class Batch {
   public:
    // Addresses are in host byte order; the bytes stay where they are for the batch's life.
    void Add(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes);
    bool Empty() const { return headers_.empty(); }

   private:
    friend class UdpSender;
    std::vector<sockaddr_in> endpoints_;
    std::vector<iovec> pieces_;
    std::vector<mmsghdr> headers_;
  };

  // One datagram that cannot go does not keep the rest back; the first error, as SendTo's.
  int Send(Batch& batch) const;

 private:
  int Option(int level, int option, int value) const;

  UniqueFd fd_;
  int openError_ = 0;
};
