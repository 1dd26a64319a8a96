#pragma once

#include <array>
#include <string>
#include <string_view>

// What the module's web service reports about itself. The serial fields are one set shared by
// the serial number answer and the status line; each answer fills the fields it carries.
struct ModuleStatus {
  std::array<int, 8> serial{};
  int serialTail = 0;
  std::array<int, 10> groupA{};
  std::array<int, 37> groupB{};
  std::array<int, 2> further{};
  int dmxChannels = 0;
  int lastFurther = 0;
  std::string identity;
  std::string trailing;

  int softwareVersion() const { return serial[4]; }
};

// Both return how many fields were read, in order, stopping at the first that does not match.
int parseSerialAnswer(std::string_view text, ModuleStatus& status);
int parseStatusLine(std::string_view text, ModuleStatus& status);

// The sixteen digits of the serial number, as the user is shown them.
std::string formatSerial(const ModuleStatus& status);
