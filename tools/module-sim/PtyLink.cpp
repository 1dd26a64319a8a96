#include "PtyLink.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

PtyLink::PtyLink(std::string linkPath) : linkPath_(std::move(linkPath)) {
  master_ = UniqueFd(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!master_.valid() || grantpt(master_.get()) != 0 || unlockpt(master_.get()) != 0)
    throw std::runtime_error("cannot create a pseudo-terminal");
  const char* slavePath = ptsname(master_.get());
  // Held open so the master never reads a hang-up while the host closes and reopens its side.
  slave_ = UniqueFd(::open(slavePath, O_RDWR | O_NOCTTY | O_CLOEXEC));
  termios raw{};
  if (!slave_.valid() || tcgetattr(slave_.get(), &raw) != 0) throw std::runtime_error("cannot open the terminal");
  cfmakeraw(&raw);
  tcsetattr(slave_.get(), TCSANOW, &raw);
  if (symlink(slavePath, linkPath_.c_str()) != 0)
    throw std::runtime_error("cannot link " + linkPath_ + ": " + std::strerror(errno));
}

PtyLink::~PtyLink() { ::unlink(linkPath_.c_str()); }

void PtyLink::Send(std::span<const std::uint8_t> bytes) const {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(master_.get(), bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd writable{master_.get(), POLLOUT, 0};
      if (poll(&writable, 1, 100) <= 0) return;  // the host stopped reading; the answer is lost as on a cable
    } else {
      return;
    }
  }
}
