#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/UniqueFd.h"

// A serial port on a non-blocking descriptor: raw bytes, no handshake of any kind. Reads take only what is
// already queued; writes wait a bounded time.
class C_RS232 {
 public:
  static constexpr int kQueueSize = 4096;
  static constexpr int kModuleBaudIndex = 6;
  static constexpr std::chrono::milliseconds kWriteWait{1000};

  // Takes effect at the next Open. Parity and stop bits use the classic codes: parity 0 none,
  // 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half, 2 two.
  void Configure(std::string name, int baudIndex, bool eightBits, std::uint8_t parity, std::uint8_t stopBits);
  bool Open();
  void Close();
  // The errno of the last Open that failed, 0 after one that succeeded.
  int OpenError() const { return openError_; }

  bool IsOpen() const { return fd_.valid(); }
  const std::string& PortName() const { return name_; }
  // Bytes waiting in each direction, -1 when the port cannot tell.
  int InQueue() const;
  int OutQueue() const;
  // True only when exactly buffer.size() bytes were queued; otherwise takes what fits and fails.
  bool ReadExact(std::span<std::uint8_t> buffer);
  // Discards both directions first, so a stale answer never survives into the next exchange.
  bool Write(std::span<const std::uint8_t> buffer);
  // True once at least n bytes are queued; gives up after the timeout.
  bool WaitForInput(std::size_t n, std::chrono::milliseconds timeout) const;

 private:
  bool applyLineSettings() const;
  void purge() const;

  UniqueFd fd_;
  std::string name_ = "COM1";
  int baudIndex_ = 3;
  bool eightBits_ = true;
  std::uint8_t parity_ = 0;
  std::uint8_t stopBits_ = 0;
  int openError_ = 0;
};
