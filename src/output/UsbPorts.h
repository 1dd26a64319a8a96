#pragma once

#include <string>
#include <vector>

// The machine's serial ports: the paths in LUMETRA_SERIAL_PORTS (separated by ':') when it is set,
// else /dev/ttyUSB* then /dev/ttyACM*, each group in numeric order.
std::vector<std::string> SerialPorts();
