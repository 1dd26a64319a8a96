/*
 * USB half of OutputLinks. It creates the serial link from a port lister and discovers serial
 * modules. It reports them and any lack of port permission, and adapts LuUsb to the UsbPort
 * callbacks the output tick uses.
 */
#include <utility>

#include "output/LuUsb.h"
#include "output/OutputLinks.h"

std::shared_ptr<LuUsb> NewUsbLink(OutputLinks::PortLister ports) { return std::make_shared<LuUsb>(std::move(ports)); }

bool OutputLinks::DiscoverUsb() { return usb_->Discover(); }

// Debian gives the serial ports to the dialout group.
std::optional<UserMessage> OutputLinks::SerialAccessProblem() const {
  // The warning appears only when LuUsb reports denied ports; a search that simply found nothing
  // gives no message.
  if (!usb_->PortsDenied()) return std::nullopt;
  // The pieces marked true are the fixed words that get translated; the newline between them is
  // not.
  return UserMessage{MessageKind::Warning,
                     {{"No permission to open the serial ports.", true},
                      {"\n", false},
                      {"Add your user to the dialout group (sudo usermod -aG dialout $USER) and log in again.", true}},
                     ButtonOk};
}

std::vector<FoundModule> OutputLinks::UsbFound() const {
  std::vector<FoundModule> found;
  for (const UsbModule& module : usb_->Modules())
    found.push_back({ModuleLink::Usb, module.path, module.identity, module.channels});
  return found;
}

FoundModule OutputLinks::UsbCurrent() const {
  const UsbModule& module = usb_->CurrentModule();
  return {ModuleLink::Usb, module.path, module.identity, module.channels};
}

UsbPort OutputLinks::MakeUsbPort() {
  LuUsb& usb = *usb_;
  // Every callback captures the LuUsb by reference, so it stays valid only while usb_ or another
  // owner keeps that object alive.
  return UsbPort{
      .LoadFrame = [&usb](const DmxImage::Values& frame) { usb.LoadFrame(frame); },
      .SendFrame = [&usb](bool& beat) { return usb.SendFrame(beat); },
      .Rediscover = [&usb] { return usb.Rediscover(); },
      .ResetPortCount = [&usb] { usb.ResetPortCount(); },
      .ClosePort = [&usb] { usb.ClosePort(); },
      .ReopenPort = [&usb] { usb.ReopenPort(); },
      .Connected = [&usb] { return usb.Connected(); },
      .PortName = [&usb] { return usb.PortName(); },
  };
}
