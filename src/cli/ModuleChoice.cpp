/*
 * Parses the --module choice and turns it into links and a search. linksFor restricts the serial
 * port list to the chosen USB path, or to no ports for a LAN choice. searchModule then searches
 * only that link. The links given to searchModule must come from linksFor, because the restriction
 * lives in the port lister.
 */
#include "cli/ModuleChoice.h"

#include <algorithm>
#include <vector>

#include "output/UsbPorts.h"

std::optional<ModuleChoice> parseModuleChoice(const std::string& text) {
  const auto colon = text.find(':');
  // Text with no colon, or with nothing after it, fails, e.g. "usb:" or "lan". The address is
  // everything after the first colon.
  if (colon == std::string::npos || colon + 1 == text.size()) return std::nullopt;
  const std::string kind = text.substr(0, colon);
  const std::string address = text.substr(colon + 1);
  if (kind == "usb") return ModuleChoice{ModuleLink::Usb, address};
  if (kind == "lan") return ModuleChoice{ModuleLink::Lan, address};
  return std::nullopt;
}

OutputLinks linksFor(const std::optional<ModuleChoice>& choice) {
  OutputLinks::PortLister ports = SerialPorts;
  if (choice) {
    std::vector<std::string> only;
    if (choice->link == ModuleLink::Usb) only.push_back(choice->address);
    // With a LAN choice the list stays empty, so the USB link sees no ports at all.
    ports = [only] { return only; };
  }
  return OutputLinks(NewUsbLink(std::move(ports)), NewLanLink());
}

ModuleLink searchModule(OutputLinks& links, const std::optional<ModuleChoice>& choice) {
  if (!choice) return links.Search();
  if (choice->link == ModuleLink::Usb) return links.SearchSerial();
  return links.SearchLan(
      [&](const std::vector<std::string>& ips) {
        // The index of the chosen address among the IPs found, or ips.size() when it is absent.
        return static_cast<std::size_t>(std::find(ips.begin(), ips.end(), choice->address) - ips.begin());
      },
      OutputLinks::SearchStep);
}

std::string moduleLine(const FoundModule& module) {
  if (module.link == ModuleLink::Lan) return "lan " + module.address + " " + module.name;
  // Any channel count other than 1024 is shown as 512.
  const int channels = module.channels == 1024 ? 1024 : 512;
  return "usb " + module.address + " " + module.name + " " + std::to_string(channels);
}

std::string noModuleFound(const OutputLinks& links, const std::optional<ModuleChoice>& choice) {
  if (const auto problem = links.SerialAccessProblem()) {
    std::string text = problem->sourceText();
    // Flattens the multi-line message onto one line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
  if (!choice) return "no DMX module found";
  return std::string("no DMX module at ") + (choice->link == ModuleLink::Usb ? "usb:" : "lan:") + choice->address;
}
