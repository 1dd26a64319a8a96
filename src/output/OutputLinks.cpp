/*
 * Searches for the module over the serial link first, then the LAN, and records in link_ which
 * link carries the output. Found and Carrier report modules from the interface halves kept in the
 * USB and LAN sources.
 */
#include "output/OutputLinks.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "output/ModuleOutput.h"

OutputLinks::OutputLinks(std::shared_ptr<LuUsb> usb, std::shared_ptr<AArtNet> lan)
    : usb_(std::move(usb)), lan_(std::move(lan)) {}

void OutputLinks::SearchStep() { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }

ModuleLink OutputLinks::Search() {
  // The chooser always returns index 0, which picks the first LAN module.
  return Search([](const std::vector<std::string>&) { return std::size_t{0}; }, SearchStep);
}

ModuleLink OutputLinks::Search(const LanChooser& choose, const Pause& pause) {
  // On a serial success link_ is already Usb; otherwise the LAN search overwrites it.
  return SearchSerial() == ModuleLink::Usb ? link_ : SearchLan(choose, pause);
}

ModuleLink OutputLinks::SearchSerial() {
  link_ = DiscoverUsb() ? ModuleLink::Usb : ModuleLink::None;
  return link_;
}

ModuleLink OutputLinks::SearchLan(const LanChooser& choose, const Pause& pause) {
  link_ = FindLan(choose, pause);
  return link_;
}

std::vector<FoundModule> OutputLinks::Found() const {
  auto usb = UsbFound();
  // Serial modules are reported whenever there are any, whatever link_ says.
  return usb.empty() ? LanFound() : usb;
}

FoundModule OutputLinks::Carrier() const {
  switch (link_) {
    case ModuleLink::Usb:
      return UsbCurrent();
    case ModuleLink::Lan:
      return LanCurrent();
    case ModuleLink::None:
      break;
  }
  // Link None yields a default FoundModule: empty address and name, 0 channels.
  return {};
}

std::unique_ptr<ModuleOutput> OutputLinks::MakeModuleOutput() {
  return std::make_unique<ModuleOutput>(MakeUsbPort(), MakeLanPort());
}
