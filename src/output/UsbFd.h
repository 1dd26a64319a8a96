/*
 * Move-only owner of one file descriptor: a move hands the number over and leaves the source at
 * -1, so only the newest owner closes it.
 */
#pragma once

#include <unistd.h>

#include <utility>

// Owns one file descriptor; closes it when replaced or destroyed.
class UsbFd {
 public:
  UsbFd() = default;
  explicit UsbFd(int fd) : fd_(fd) {}
  UsbFd(UsbFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UsbFd& operator=(UsbFd&& other) noexcept {
    // Self-move is skipped; without this check, reset would close the very descriptor that is
    // about to be kept.
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UsbFd(const UsbFd&) = delete;
  UsbFd& operator=(const UsbFd&) = delete;
  ~UsbFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};
