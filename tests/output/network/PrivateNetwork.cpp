/*
 * Sets up the private test network by isolating the process and then running ip commands for
 * loopback and the sACN multicast routes.
 */
#include "PrivateNetwork.h"

#include <vector>

#include "ModuleLan.h"

// The commands run in order, and the first failure stops the rest. The reason then reads "ip" plus
// the failed command's words, for example "ip link set lo up failed".
bool EnterPrivateNetwork(std::string& why) {
  if (!IsolateNetwork(why)) return false;
  const std::vector<std::vector<std::string>> steps = {
      {"link", "set", "lo", "up"},
      {"link", "set", "lo", "multicast", "on"},
      {"route", "add", "239.255.0.0/24", "dev", "lo"},
      {"route", "add", "239.255.250.214/32", "dev", "lo"},
  };
  for (const auto& step : steps) {
    if (RunIp(step)) continue;
    why = "ip";
    for (const std::string& word : step) why += " " + word;
    why += " failed";
    return false;
  }
  return true;
}
