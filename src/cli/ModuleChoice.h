#pragma once

#include <optional>
#include <string>

#include "output/OutputLinks.h"

// The module named by --module: usb:PATH or lan:IP.
struct ModuleChoice {
  ModuleLink link = ModuleLink::None;
  std::string address;
};

std::optional<ModuleChoice> parseModuleChoice(const std::string& text);

// Searches as the program does at start-up, or only where the choice points: its serial port, or
// the LAN search taking the module at its address.
ModuleLink searchModule(OutputLinks& links, const std::optional<ModuleChoice>& choice);

// The links with the machine's serial ports, or with only the chosen one.
OutputLinks linksFor(const std::optional<ModuleChoice>& choice);

// "usb PATH IDENTITY CHANNELS" (the channels the link sends) or "lan IP NAME".
std::string moduleLine(const FoundModule& module);

// The failure when the search found nothing (where the choice points), or the serial ports refused
// to open for lack of permission.
std::string noModuleFound(const OutputLinks& links, const std::optional<ModuleChoice>& choice);
