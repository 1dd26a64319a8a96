/*
 * Drives a serial port through a POSIX descriptor. Configure only stores settings. Open closes any
 * earlier descriptor, opens the named device non-blocking, claims it exclusively, discards stale
 * bytes and applies raw line settings, recording errno when a step fails. Write empties both
 * queues and writes within kWriteWait. Callers then use WaitForInput to wait for a reply of known
 * length and ReadExact to take it.
 */
#include "output/Rs232.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

#include "output/UsbBaud.h"

namespace {

// Index 3 (9600) is the fallback. Index 6 asks for 56000, which the classic table can only
// approach with B57600, so the exact rate there depends on SetUsbBaudRate.
constexpr std::array<unsigned, 8> kRates{1200, 2400, 4800, 9600, 19200, 38400, 56000, 115200};
// The nearest classic constants, used where the exact rate cannot be set.
constexpr std::array<speed_t, 8> kClassicRates{B1200, B2400, B4800, B9600, B19200, B38400, B57600, B115200};

// Out-of-range indexes, negative ones included, fall back to 3; for example, baudIndex 9 gives
// 9600.
std::size_t rateIndex(int baudIndex) {
  return baudIndex >= 0 && static_cast<std::size_t>(baudIndex) < kRates.size() ? static_cast<std::size_t>(baudIndex)
                                                                               : 3;
}

// CMSPAR makes the parity bit fixed: with PARODD it is always 1 (mark, code 3), without it always
// 0 (space, code 4). Unknown codes mean no parity.
tcflag_t parityFlags(std::uint8_t parity) {
  switch (parity) {
    case 1:
      return PARENB | PARODD;
    case 2:
      return PARENB;
    case 3:
      return PARENB | PARODD | CMSPAR;
    case 4:
      return PARENB | CMSPAR;
    default:
      return 0;
  }
}

}  // namespace

void C_RS232::Configure(std::string name, int baudIndex, bool eightBits, std::uint8_t parity, std::uint8_t stopBits) {
  name_ = std::move(name);
  baudIndex_ = baudIndex;
  eightBits_ = eightBits;
  parity_ = parity;
  stopBits_ = stopBits;
}

bool C_RS232::Open() {
  Close();
  // O_NOCTTY keeps the port from becoming the process's controlling terminal. O_NONBLOCK makes
  // reads and writes return at once, which ReadExact and Write rely on.
  UniqueFd fd(::open(name_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  openError_ = fd.valid() ? 0 : errno;
  if (!fd.valid()) return false;
  fd_ = std::move(fd);
  // In exclusive mode, later opens of the same device fail for other unprivileged processes. A
  // failure of this call is ignored.
  ioctl(fd_.get(), TIOCEXCL);
  purge();
  // errno is captured before reset, since closing the descriptor could overwrite it.
  if (!applyLineSettings()) {
    openError_ = errno;
    fd_.reset();
    return false;
  }
  int dtr = TIOCM_DTR;
  ioctl(fd_.get(), TIOCMBIS, &dtr);  // a pseudo-terminal has no modem lines
  return true;
}

void C_RS232::Close() {
  if (!fd_.valid()) return;
  purge();
  fd_.reset();
}

bool C_RS232::applyLineSettings() const {
  termios settings{};
  if (tcgetattr(fd_.get(), &settings) != 0) return false;
  // Raw mode comes first. Then the size, parity, stop-bit and RTS/CTS bits are cleared, so the
  // next lines set them from scratch instead of adding to what the driver had.
  cfmakeraw(&settings);
  cfsetspeed(&settings, kClassicRates[rateIndex(baudIndex_)]);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  settings.c_cflag |= (eightBits_ ? CS8 : CS7) | parityFlags(parity_) | CLOCAL | CREAD;
  // Any nonzero code sets two stop bits. Termios has no one-and-a-half setting, so code 1 goes out
  // as two.
  if (stopBits_ != 0) settings.c_cflag |= CSTOPB;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (parity_ != 0) settings.c_iflag |= INPCK;
  // With VMIN and VTIME both 0, a read returns at once with whatever is queued, possibly nothing.
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (tcsetattr(fd_.get(), TCSANOW, &settings) != 0) return false;
  SetUsbBaudRate(fd_.get(), kRates[rateIndex(baudIndex_)]);  // refused on a pseudo-terminal; harmless
  return true;
}

void C_RS232::purge() const { tcflush(fd_.get(), TCIOFLUSH); }

int C_RS232::InQueue() const {
  int queued = 0;
  return fd_.valid() && ioctl(fd_.get(), FIONREAD, &queued) == 0 ? queued : -1;
}

int C_RS232::OutQueue() const {
  int queued = 0;
  return fd_.valid() && ioctl(fd_.get(), TIOCOUTQ, &queued) == 0 ? queued : -1;
}

// With an 8-byte buffer: if 5 bytes are queued, it reads 5 and returns false; if 10 are queued, it
// reads 8, leaves 2 and returns false; only 8 queued returns true. A read that returns 0 or EAGAIN
// also ends with false.
bool C_RS232::ReadExact(std::span<std::uint8_t> buffer) {
  const int queued = InQueue();
  if (queued <= 0) return false;
  const std::size_t wanted = std::min(buffer.size(), static_cast<std::size_t>(queued));
  std::size_t got = 0;
  while (got < wanted) {
    const ssize_t n = ::read(fd_.get(), buffer.data() + got, wanted - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return static_cast<std::size_t>(queued) == buffer.size();
}

bool C_RS232::Write(std::span<const std::uint8_t> buffer) {
  if (!fd_.valid()) return false;
  purge();
  const int queued = OutQueue();
  // After the purge the output queue is usually empty, so this check mostly refuses a buffer
  // larger than kQueueSize. A -1 from OutQueue also refuses.
  if (queued < 0 || static_cast<std::size_t>(queued) + buffer.size() > kQueueSize) return false;
  const auto deadline = std::chrono::steady_clock::now() + kWriteWait;
  std::size_t sent = 0;
  while (sent < buffer.size()) {
    const ssize_t n = ::write(fd_.get(), buffer.data() + sent, buffer.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    // When the driver's buffer is full, poll waits for room for whatever is left of the budget. On
    // time-out, error or hang-up it returns false, and bytes already written stay sent.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{fd_.get(), POLLOUT, 0};
    if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0 || (waiting.revents & (POLLERR | POLLHUP))) return false;
  }
  return true;
}

// Checks once a millisecond. With n = 0 it returns true at once on an open port, and on a closed
// port it returns false at once.
bool C_RS232::WaitForInput(std::size_t n, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const int queued = InQueue();
    if (queued >= 0 && static_cast<std::size_t>(queued) >= n) return true;
    if (queued < 0 || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
