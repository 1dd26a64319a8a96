#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fMain.h"
#include "output/ArtNetDef.h"
#include "output/LuUsb.h"
#include "support/GuiTesting.h"

class PtyModule;

// The main window over links of the test's own: the serial ports it names, and a LAN link that
// lists no adapter, so nothing is ever broadcast. Each starts without user settings unless told
// to keep the previous run's.
struct MainRig {
  // With a LAN link given, the LAN is searched when no serial port answered.
  explicit MainRig(std::vector<std::string> ports, std::vector<std::string> arguments = {},
                   std::shared_ptr<AArtNet> lan = nullptr, bool keepSettings = false);
  ~MainRig();

  TMainForm& form() { return *window; }
  template <class Widget>
  Widget& child(const char* name) {
    return *window->findChild<Widget*>(name);
  }
  // The window's caption after an action update.
  QString caption();

  std::shared_ptr<LuUsb> usb;
  std::unique_ptr<TMainForm> window;
};

std::shared_ptr<AArtNet> QuietLan();

// The frame last sent to the module, as channel values.
std::vector<std::uint8_t> LastFrame(const PtyModule& module);
// Every frame sent to the module, oldest first.
std::vector<std::vector<std::uint8_t>> SentFrames(const PtyModule& module);

inline const char* const kDemoArchive = LUMETRA_DEMO_ARCHIVE;
