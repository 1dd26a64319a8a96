/*
 * Finds modules by opening each listed serial port and asking for identity and version text, then
 * keeps the chosen port open for DMX frames and settings exchanges. Each exchange reads the
 * waiting answer before writing the next request. answered() compares the answer's code byte with
 * the request's code, so the result checked belongs to the request sent earlier. After a failed
 * send, Rediscover tries one port per call.
 */
#include "output/LuUsb.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include "output/UsbPorts.h"

namespace {

constexpr int kAnswerAttempts = 5;
constexpr std::size_t kTextLength = 16;
constexpr std::size_t kIdentityLength = 18;

}  // namespace

LuUsb::LuUsb(UsbPortLister ports, UsbWaits waits)
    : ports_(ports ? std::move(ports) : UsbPortLister(SerialPorts)), waits_(waits) {}

void LuUsb::configure(const std::string& path) { port_.Configure(path, C_RS232::kModuleBaudIndex, true, 0, 0); }

bool LuUsb::readAnswer() {
  const bool ok = port_.ReadExact(rxFrame_);
  if (!ok) rxFrame_[1] = 0;  // a partial or stale answer must never pass for an echo
  return ok;
}

// A module behind USB answers within milliseconds, not within the microseconds of a bare re-read.
bool LuUsb::readAnswerRetrying() {
  for (int attempt = 0; attempt < kAnswerAttempts; ++attempt) {
    port_.WaitForInput(usb::kAnswerLength, waits_.retry);
    if (readAnswer()) return true;
  }
  return false;
}

bool LuUsb::probe(usb::Code code) {
  usb::SetRequest(txFrame_, code, 0);
  // Drains any answer left from before, so the read after the pause sees this request's answer.
  readAnswer();
  write(usb::kCommandLength);
  std::this_thread::sleep_for(waits_.probe);
  bool ok = readAnswer();
  if (!ok) {
    std::this_thread::sleep_for(waits_.retry);
    ok = readAnswer();
  }
  return ok && answered(code);
}

bool LuUsb::answersIdentity() {
  usb::SetRequest(txFrame_, usb::kReadIdentity, 0);
  readAnswer();
  write(usb::kCommandLength);
  return readAnswerRetrying() && answered(usb::kReadIdentity);
}

LuUsb::PortAccess LuUsb::probePort(const std::string& path) {
  configure(path);
  if (!port_.Open()) {
    const int error = port_.OpenError();
    if (error == EACCES || error == EPERM) return PortAccess::Denied;
    return error == ENOENT || error == ENXIO || error == ENODEV ? PortAccess::Absent : PortAccess::Present;
  }
  if (probe(usb::kReadIdentity)) {
    modules_.push_back({usb::IdentityText(rxFrame_), path, 0});
    std::this_thread::sleep_for(waits_.betweenProbes);
    // Channels come only from a version text whose first data byte is '1'; otherwise the module
    // stays at 0.
    if (probe(usb::kVersionText) && rxFrame_[usb::kDataOffset] == '1')
      modules_.back().channels = usb::ChannelsFromVersion(rxFrame_);
  }
  port_.Close();
  return PortAccess::Present;
}

int LuUsb::choose() const {
  const int chosen = chooser_ ? chooser_(modules_) : 0;
  // Clamps the chooser's answer; e.g. 5 with three modules selects index 0.
  return chosen >= 0 && chosen < moduleCount_ ? chosen : 0;
}

// A port that fails to open here makes the first send fail, which starts re-discovery.
void LuUsb::openSelected() {
  const UsbModule& entry = modules_[static_cast<std::size_t>(selected_)];
  configure(entry.path);
  port_.Open();
  usb::SetRequest(txFrame_, usb::kDmx, 0);
  currentModule_ = entry;
  connected_ = true;
}

bool LuUsb::Discover() {
  port_.Close();
  const std::vector<std::string> ports = ports_();
  knownPortCount_ = ports.size();
  modules_.clear();
  bool denied = false;
  bool present = false;
  for (const std::string& path : ports) {
    if (modules_.size() >= kMaxModules) break;
    const PortAccess access = probePort(path);
    denied = denied || access == PortAccess::Denied;
    present = present || access == PortAccess::Present;
  }
  // True only when some port refused permission and none was present: one denied and one absent
  // gives true, one denied and one busy gives false.
  portsDenied_ = denied && !present;
  moduleCount_ = static_cast<int>(modules_.size());
  // Several modules go to the chooser; with none, nothing is opened and Discover returns false.
  selected_ = moduleCount_ == 0 ? -1 : moduleCount_ == 1 ? 0 : choose();
  connected_ = false;
  if (selected_ >= 0) openSelected();
  return connected_;
}

bool LuUsb::Rediscover() {
  const std::vector<std::string> ports = ports_();
  port_.Close();
  // A changed port list, or the zero that ResetPortCount leaves, restarts the countdown over every
  // listed port. E.g. three ports with nothing selected are tried as indices 2, 1, 0 over three
  // calls; after that, calls return false until the count changes again.
  if (ports.size() != knownPortCount_) knownPortCount_ = portsLeft_ = ports.size();
  portsLeft_ = std::min(portsLeft_, ports.size());  // the list may have shrunk after ResetPortCount
  if (portsLeft_ == 0) {
    connected_ = false;
    return false;
  }
  --portsLeft_;
  // With a module selected, every call retries its recorded path rather than the indexed one.
  const std::string path = selected_ < 0 ? ports[portsLeft_] : modules_[static_cast<std::size_t>(selected_)].path;
  configure(path);
  connected_ = port_.Open() && answersIdentity();
  if (!connected_) {
    port_.Close();
    return false;
  }
  const std::string identity = usb::IdentityText(rxFrame_);
  if (selected_ < 0) {
    modules_.assign(1, {identity, path, 0});
    selected_ = 0;
  }
  currentModule_.identity = identity;
  currentModule_.path = path;
  // Ends the countdown, so a later loss retries nothing until the port count changes or is reset.
  portsLeft_ = 0;
  return true;
}

void LuUsb::LoadFrame(const DmxImage::Values& values) {
  // Only the data area is filled; SendFrame writes the request header, so LoadFrame must come
  // first for the frame to go out.
  std::copy(values.begin(), values.end(), txFrame_.begin() + usb::kDataOffset);
}

bool LuUsb::SendFrame(bool& beat) {
  beat = false;
  if (!connected_) return false;
  usb::SetRequest(txFrame_, usb::kDmx, 0);
  if (readAnswer() && answered(usb::kDmx)) {
    // Beat byte 1 is one level and any other value the other; a beat is any flip, e.g. 1 then 0
    // gives one beat.
    const bool level = rxFrame_[usb::kBeatByte] != 1;
    beat = level != beatLevel_;
    beatLevel_ = level;
  }
  // A module reporting 1024 channels is sent the whole frame; any other gets only the command
  // length.
  connected_ = write(currentModule_.channels == 1024 ? usb::kFrameLength : usb::kCommandLength);
  return connected_;
}

bool LuUsb::readText(usb::Code code, int exchanges, std::span<std::uint8_t, 16> out) {
  if (!connected_) return false;
  usb::SetRequest(txFrame_, code, 0);
  // With one exchange, the answer checked is the one pending from an earlier request. With two,
  // the second read takes the answer to this call's first write.
  for (int i = 0; i < exchanges; ++i) {
    if (i == 0)
      readAnswer();
    else
      readAnswerRetrying();  // the answer to this call's own request, not a second one queued behind it
    write(usb::kCommandLength);
  }
  if (!answered(code)) return false;
  std::copy_n(rxFrame_.begin() + usb::kDataOffset, kTextLength, out.begin());
  return true;
}

bool LuUsb::ReadSerial(std::span<std::uint8_t, 16> out) { return readText(usb::kSerial, 1, out); }

bool LuUsb::ReadVersionText(std::span<std::uint8_t, 16> out) { return readText(usb::kVersionText, 2, out); }

bool LuUsb::ReadIdentity(std::span<std::uint8_t, 18> out) {
  if (!connected_) return false;
  const bool ok = answersIdentity();
  if (ok) std::copy_n(rxFrame_.begin() + usb::kDataOffset, kIdentityLength, out.begin());
  // Sends another identity request, whose answer the next read on the port takes up.
  write(usb::kCommandLength);
  return ok;
}

bool LuUsb::WriteIdentity(std::span<const std::uint8_t, 16> text) {
  if (!connected_) return false;
  usb::SetRequest(txFrame_, usb::kWriteIdentity, 0);
  std::copy(text.begin(), text.end(), txFrame_.begin() + usb::kDataOffset);
  readAnswer();
  write(usb::kCommandLength);
  return answered(usb::kWriteIdentity);
}

bool LuUsb::PrepareWrite(int phase, int parameter) {
  if (!connected_ || (phase != 0 && phase != 1) || parameter < 0 ||
      static_cast<std::uint32_t>(parameter) > usb::kMaxParameter)
    return false;
  usb::SetRequest(txFrame_, phase == 0 ? usb::kPrepare : usb::kPoll,
                  phase == 0 ? static_cast<std::uint32_t>(parameter) : 0);
  readAnswer();
  write(usb::kCommandLength);
  // Phase 1 is true when the answer read just before the poll carries the prepare request's code.
  return phase == 1 && answered(usb::kPrepare);
}

bool LuUsb::exchangeBlock(usb::Code code, int block, int softwareVersion) {
  usb::SetRequest(txFrame_, code, usb::WireBlockNumber(block, softwareVersion));
  rxFrame_[1] = 0;
  // The answer read here is the one pending from the previous request, so ReadBlock copies the
  // data that answer carried.
  readAnswerRetrying();
  write(usb::kCommandLength);
  return answered(code);
}

bool LuUsb::ReadBlock(std::span<std::uint8_t, usb::kBlockSize> out, int block, int softwareVersion) {
  if (!blockAllowed(block) || !exchangeBlock(usb::kReadBlock, block, softwareVersion)) return false;
  std::copy_n(rxFrame_.begin() + usb::kDataOffset, usb::kBlockSize, out.begin());
  return true;
}

bool LuUsb::WriteBlock(std::span<const std::uint8_t, usb::kBlockSize> data, int block, int softwareVersion) {
  if (!blockAllowed(block)) return false;
  std::copy(data.begin(), data.end(), txFrame_.begin() + usb::kDataOffset);
  return exchangeBlock(usb::kWriteBlock, block, softwareVersion);
}
