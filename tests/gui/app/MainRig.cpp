/*
 * Builds the main window for GUI tests. Its USB link lists only the serial ports the test names.
 * Its LAN link, unless the test gives one, is bound to loopback on port 0 with no adapters and no
 * listening. It also pulls the DMX channel values out of the raw requests a PtyModule received.
 * SentFrames gives every such frame and LastFrame only the newest.
 */
#include "MainRig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <ranges>

#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;

// Short pauses: the stand-in module answers at once.
const UsbWaits kQuickWaits{20ms, 10ms, 20ms};

}  // namespace

std::shared_ptr<AArtNet> QuietLan() {
  ArtNetOptions options;
  options.bindAddress = "127.0.0.1";
  options.port = 0;
  options.adapters = [] { return LanAdapters{}; };
  options.listen = false;
  return std::make_shared<AArtNet>(options);
}

MainRig::MainRig(std::vector<std::string> ports, std::vector<std::string> arguments, std::shared_ptr<AArtNet> lan,
                 bool keepSettings)
    : usb(std::make_shared<LuUsb>([ports] { return ports; }, kQuickWaits)) {
  if (!keepSettings) std::filesystem::remove(Settings::ForUser().File());
  // Worked out before lan is moved from, so the flag still tells whether the test gave its own LAN
  // link.
  const bool lanSearch = lan != nullptr;
  window = std::make_unique<TMainForm>(
      MainFormStart{OutputLinks(usb, lanSearch ? std::move(lan) : QuietLan()), lanSearch, std::move(arguments)});
  window->resize(1180, 760);
  window->show();
}

MainRig::~MainRig() { window.reset(); }

QString MainRig::caption() {
  window->UpdateActions();
  return window->windowTitle();
}


std::vector<std::vector<std::uint8_t>> SentFrames(const PtyModule& module) {
  std::vector<std::vector<std::uint8_t>> frames;
  for (const auto& request : module.requests())
    if (request[1] == usb::kDmx) frames.emplace_back(request.begin() + usb::kDataOffset, request.end());
  return frames;
}

std::vector<std::uint8_t> LastFrame(const PtyModule& module) {
  // Walks the requests newest first and returns the first DMX one. The result is empty when no DMX
  // request was sent.
  for (const auto& request : std::views::reverse(module.requests()))
    if (request[1] == usb::kDmx) return {request.begin() + usb::kDataOffset, request.end()};
  return {};
}
