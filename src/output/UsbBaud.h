#pragma once

// Sets any bit rate, standard or not, through the kernel's termios2 interface. Returns false where
// the device refuses it (a pseudo-terminal may, and ignores the rate anyway).
bool SetUsbBaudRate(int fd, unsigned rate);
