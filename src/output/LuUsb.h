#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "output/DmxImage.h"
#include "output/Rs232.h"
#include "output/UsbFrames.h"

// A module found on a serial port; channels stays 0 until the version text is known.
struct UsbModule {
  std::string identity;
  std::string path;
  int channels = 0;

  bool operator==(const UsbModule&) const = default;
};

// The pauses of the start-up scan and the bounded wait for each answer read afterwards.
struct UsbWaits {
  std::chrono::milliseconds probe{100};
  std::chrono::milliseconds retry{10};
  std::chrono::milliseconds betweenProbes{200};
};

using UsbPortLister = std::function<std::vector<std::string>()>;
// Picks one of two or more modules found at start-up; an index out of range means the first.
using UsbModuleChooser = std::function<int(const std::vector<UsbModule>&)>;

// The module link over a serial port. Every request is answered by one 272-byte answer that is
// read just before the next request, so an operation whose result is in the answer succeeds on a
// later call. Called from one thread at a time: the output tick, the recovery thread or a transfer.
class LuUsb {
 public:
  static constexpr std::size_t kMaxModules = 254;

  explicit LuUsb(UsbPortLister ports = UsbPortLister(), UsbWaits waits = UsbWaits());

  void SetModuleChooser(UsbModuleChooser chooser) { chooser_ = std::move(chooser); }

  bool Discover();
  // One re-connection step: one port per call.
  bool Rediscover();
  void ResetPortCount() { knownPortCount_ = 0; }

  void LoadFrame(const DmxImage::Values& values);
  // beat becomes true when the module's beat level changed since the previous DMX answer.
  bool SendFrame(bool& beat);
  void ClosePort() { port_.Close(); }
  bool ReopenPort() { return port_.Open(); }

  bool ReadIdentity(std::span<std::uint8_t, 18> out);
  bool WriteIdentity(std::span<const std::uint8_t, 16> text);
  bool ReadSerial(std::span<std::uint8_t, 16> out);
  bool ReadVersionText(std::span<std::uint8_t, 16> out);
  // Phase 0 asks the module to prepare (always false); phase 1 polls and is true once ready.
  bool PrepareWrite(int phase, int parameter);
  bool ReadBlock(std::span<std::uint8_t, usb::kBlockSize> out, int block, int softwareVersion);
  bool WriteBlock(std::span<const std::uint8_t, usb::kBlockSize> data, int block, int softwareVersion);
  // Blocks above this count are refused; the count itself is a valid closing request.
  void SetImageBlockCount(int count) { imageBlockCount_ = count; }

  bool Connected() const { return connected_; }
  // After Discover: at least one port exists and every one that does refused to open for lack of
  // permission, so the user, not the module, is what is missing.
  bool PortsDenied() const { return portsDenied_; }
  int ModuleCount() const { return moduleCount_; }
  int Selected() const { return selected_; }
  const std::vector<UsbModule>& Modules() const { return modules_; }
  const UsbModule& CurrentModule() const { return currentModule_; }
  const usb::TxFrame& TxFrame() const { return txFrame_; }
  const std::string& PortName() const { return port_.PortName(); }

 private:
  void configure(const std::string& path);
  bool readAnswer();
  bool readAnswerRetrying();
  bool write(std::size_t length) { return port_.Write(std::span(txFrame_).first(length)); }
  bool probe(usb::Code code);
  bool answersIdentity();
  bool readText(usb::Code code, int exchanges, std::span<std::uint8_t, 16> out);
  bool exchangeBlock(usb::Code code, int block, int softwareVersion);
  // Present: opened, or refused for a reason other than permission (busy, not a terminal).
  enum class PortAccess : std::uint8_t { Present, Denied, Absent };
  PortAccess probePort(const std::string& path);
  int choose() const;
  void openSelected();
  bool answered(usb::Code code) const { return rxFrame_[1] == code; }
  bool blockAllowed(int block) const { return connected_ && block >= 0 && block <= imageBlockCount_; }

  UsbPortLister ports_;
  UsbWaits waits_;
  UsbModuleChooser chooser_;
  bool beatLevel_ = false;
  usb::TxFrame txFrame_ = usb::PresetFrame();
  usb::RxFrame rxFrame_{};
  std::size_t portsLeft_ = 0;
  std::size_t knownPortCount_ = 0;
  C_RS232 port_;
  bool connected_ = false;
  bool portsDenied_ = false;
  int moduleCount_ = 0;
  int selected_ = -1;
  std::vector<UsbModule> modules_;
  UsbModule currentModule_;
  int imageBlockCount_ = 0;
};
