// Kept apart: the kernel's termios2 header clashes with the C library's <termios.h>.
#include "output/UsbBaud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool SetUsbBaudRate(int fd, unsigned rate) {
  termios2 settings{};
  if (ioctl(fd, TCGETS2, &settings) != 0) return false;
  settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
  settings.c_cflag |= BOTHER;
  settings.c_ispeed = rate;
  settings.c_ospeed = rate;
  return ioctl(fd, TCSETS2, &settings) == 0;
}
