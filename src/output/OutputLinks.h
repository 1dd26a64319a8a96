#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "common/UserMessage.h"
#include "output/OutputPorts.h"

// Declared only: the serial and the LAN headers cannot share a translation unit.
class AArtNet;
class LuUsb;
class ModuleOutput;

// The link that carries the output after the start-up search.
enum class ModuleLink : std::uint8_t { None, Usb, Lan };

// A module the search found: a serial port path or an IP address, its identity or name, and its
// channel count where the link reports one.
struct FoundModule {
  ModuleLink link = ModuleLink::None;
  std::string address;
  std::string name;
  int channels = 0;

  bool operator==(const FoundModule&) const = default;
};

// Owns both module links and lends them to the output tick, free of any window so that the desktop
// program and the command line find and drive the module the same way.
class OutputLinks {
 public:
  using PortLister = std::function<std::vector<std::string>()>;
  // Waits one step of the LAN search.
  using Pause = std::function<void()>;
  // Picks one of the LAN modules by their addresses; an index out of range picks none.
  using LanChooser = std::function<std::size_t(const std::vector<std::string>& ips)>;

  OutputLinks(std::shared_ptr<LuUsb> usb, std::shared_ptr<AArtNet> lan);

  // One step of the search window's timer.
  static void SearchStep();

  // The serial ports first; the LAN search only when no serial module answered.
  ModuleLink Search(const LanChooser& choose, const Pause& pause);
  // Takes the first LAN module, stepping every 100 ms like the search window.
  ModuleLink Search();
  // Either half alone, for a module named in advance.
  ModuleLink SearchSerial();
  ModuleLink SearchLan(const LanChooser& choose, const Pause& pause);
  // The serial modules when one answered, else the LAN modules.
  std::vector<FoundModule> Found() const;
  // The module that carries the output; link None when there is none.
  FoundModule Carrier() const;
  // After a search: what to tell the user in place of "no module" when the serial ports were
  // there but refused to open for lack of permission.
  std::optional<UserMessage> SerialAccessProblem() const;

  UsbPort MakeUsbPort();
  LanPort MakeLanPort();
  // The module's output link over both interfaces.
  std::unique_ptr<ModuleOutput> MakeModuleOutput();

  // Sends the LAN goodbye when a LAN module carried the show; call once the tick has stopped.
  bool Finish();

  ModuleLink Link() const { return link_; }
  LuUsb& Usb() { return *usb_; }
  AArtNet& Lan() { return *lan_; }

 private:
  bool DiscoverUsb();
  ModuleLink FindLan(const LanChooser& choose, const Pause& pause);
  std::vector<FoundModule> UsbFound() const;
  std::vector<FoundModule> LanFound() const;
  FoundModule UsbCurrent() const;
  FoundModule LanCurrent() const;

  std::shared_ptr<LuUsb> usb_;
  std::shared_ptr<AArtNet> lan_;
  ModuleLink link_ = ModuleLink::None;
};

// The links as the program makes them: the given serial ports, the LAN on every adapter.
std::shared_ptr<LuUsb> NewUsbLink(OutputLinks::PortLister ports);
std::shared_ptr<AArtNet> NewLanLink();
