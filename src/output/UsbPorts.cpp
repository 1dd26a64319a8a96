/*
 * Lists the serial port paths to try. When the environment variable is set, its colon-separated
 * list is used; otherwise the matching /dev entries are used, each prefix sorted and ttyUSB ahead
 * of ttyACM.
 */
#include "output/UsbPorts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

std::vector<std::string> splitPaths(const std::string& text) {
  std::vector<std::string> paths;
  std::istringstream stream(text);
  // Empty pieces, such as those from "::" or a trailing colon, are dropped.
  for (std::string path; std::getline(stream, path, ':');)
    if (!path.empty()) paths.push_back(path);
  return paths;
}

// ttyUSB2 before ttyUSB10.
bool numericOrder(const std::string& a, const std::string& b) {
  // Shorter names come first and equal lengths compare as text, so the order is numeric only among
  // names that share a prefix.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::vector<std::string> devices(std::string_view prefix) {
  std::vector<std::string> paths;
  std::error_code error;
  // With the error_code overload, an unreadable /dev gives an empty list instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error))
    if (entry.path().filename().string().starts_with(prefix)) paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end(), numericOrder);
  return paths;
}

}  // namespace

std::vector<std::string> SerialPorts() {
  // A variable that is set but empty still takes precedence and gives no ports.
  if (const char* listed = std::getenv("LUMETRA_SERIAL_PORTS")) return splitPaths(listed);
  std::vector<std::string> paths = devices("ttyUSB");
  const std::vector<std::string> acm = devices("ttyACM");
  paths.insert(paths.end(), acm.begin(), acm.end());
  return paths;
}
