/*
 * Simulates a DMX USB module on a pseudo-terminal. The host opens path_ and sends framed requests;
 * a background thread collects the bytes, cuts out each request, logs it, and answers from
 * in-memory state: beat, version text, serial, identity and numbered memory blocks. mode_ lets a
 * test make answers silent, short, long or carry the wrong code. State shared with the test is
 * guarded by mutex_, and the test waits on the received_ and handled_ counters through
 * awaitReceived and awaitHandled.
 */
#include "support/PtyModule.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

const std::string kVersion512 = "512 DMX v2";
const std::string kVersion1024 = "1024 DMX v2";

// Checks done() every 200 microseconds for up to one second.
template <typename Done>
bool waitFor(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

void putText(usb::RxFrame& answer, const std::string& text) {
  // At most 16 bytes go in at kDataOffset; the frame starts zeroed, so a shorter text is followed
  // by zeros.
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 16), answer.begin() + usb::kDataOffset);
}

}  // namespace

PtyModule::PtyModule(int channels, std::string identity)
    : channels_(channels), identity_(std::move(identity)), versionText_(channels == 1024 ? kVersion1024 : kVersion512) {
  master_ = UniqueFd(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!master_.valid() || grantpt(master_.get()) != 0 || unlockpt(master_.get()) != 0)
    throw std::runtime_error("no pseudo-terminal");
  path_ = ptsname(master_.get());
  // Held open so the master never sees a hang-up while the host closes and reopens its side.
  slave_ = UniqueFd(::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  // Raw mode on the slave, so the terminal neither echoes nor translates the bytes passing
  // through.
  termios raw{};
  tcgetattr(slave_.get(), &raw);
  cfmakeraw(&raw);
  tcsetattr(slave_.get(), TCSANOW, &raw);
  // The thread starts last, once every member it reads is set.
  thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

PtyModule::~PtyModule() {
  // Stopped and joined here in the body, so run has ended before any member it reads is destroyed.
  thread_.request_stop();
  thread_.join();
}

void PtyModule::run(const std::stop_token& stop) {
  std::vector<std::uint8_t> pending;
  std::array<std::uint8_t, 4096> chunk{};
  while (!stop.stop_requested()) {
    pollfd ready{master_.get(), POLLIN, 0};
    // Waits at most 2 ms, so a stop request is seen within a few milliseconds.
    if (poll(&ready, 1, 2) <= 0 || !(ready.revents & POLLIN)) continue;
    const ssize_t n = ::read(master_.get(), chunk.data(), chunk.size());
    if (n <= 0) continue;
    // Bytes pile up in pending across reads, because one request can arrive in pieces.
    pending.insert(pending.end(), chunk.begin(), chunk.begin() + n);
    consume(pending);
  }
}

std::size_t PtyModule::requestLength(std::uint8_t code) const {
  return code == usb::kDmx && channels_ == 1024 ? usb::kFrameLength : usb::kCommandLength;
}

void PtyModule::consume(std::vector<std::uint8_t>& pending) {
  while (!pending.empty()) {
    // Bytes before a 0xAA start byte are dropped one at a time, to find the start of the next
    // request.
    if (pending[0] != 0xAA) {
      pending.erase(pending.begin());
      continue;
    }
    // Nothing is decided until at least 16 bytes are in.
    if (pending.size() < 16) return;
    // A DMX request to a 1024-channel module takes a full frame; every other request takes the
    // command length.
    const std::size_t length = requestLength(pending[1]);
    if (pending.size() < length) return;
    // Cuts one request off the front, and the loop goes on with any bytes after it.
    std::vector<std::uint8_t> request(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(length));
    answer(request);
  }
}

void PtyModule::answer(const std::vector<std::uint8_t>& request) {
  usb::RxFrame reply{};
  const std::uint8_t code = request[1];
  // Bytes 3 to 5 form a 24-bit little-endian number: 0x01, 0x02, 0x00 gives 0x0201, which is 513.
  const std::uint32_t parameter = request[3] | (request[4] << 8) | (request[5] << 16);
  reply[1] = code;
  {
    // The lock covers the request log and every piece of state that an answer reads or writes; the
    // counters and the mode are handled after it is released.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    switch (code) {
      case usb::kDmx:
        reply[usb::kBeatByte] = beat_;
        break;
      case usb::kVersionText:
        putText(reply, versionText_);
        break;
      case usb::kSerial:
        putText(reply, serial_);
        break;
      case usb::kReadBlock:
        // Reading a block number never written inserts it through operator[] and answers with a
        // zeroed block.
        std::copy_n(memory_[parameter].begin(), usb::kBlockSize, reply.begin() + usb::kDataOffset);
        break;
      case usb::kWriteBlock:
        std::copy_n(request.begin() + usb::kDataOffset, usb::kBlockSize, memory_[parameter].begin());
        break;
      case usb::kPoll:
        // A poll is answered with the kPrepare code in place of an echo of the request's code.
        reply[1] = usb::kPrepare;
        break;
      case usb::kReadIdentity:
        putText(reply, identity_);
        break;
      case usb::kWriteIdentity: {
        const auto text = request.begin() + usb::kDataOffset;
        // The identity ends at the first zero within the 16 bytes, or after all 16.
        identity_.assign(text, std::find(text, text + 16, std::uint8_t{0}));
        break;
      }
      default:
        break;
    }
  }
  // received_ counts before the answer goes out and handled_ after it, so waiting on handled_
  // means the answer is already written.
  ++received_;
  // The mode is read once, so a single answer uses a single mode throughout.
  const Mode mode = mode_;
  lastAnswered_ = mode != Mode::Silent;
  // The wrong code is the request's code plus one, which wraps at 255.
  if (mode == Mode::WrongCode) reply[1] = static_cast<std::uint8_t>(code + 1);
  std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
  // Short drops the last byte and Long adds one zero byte.
  bytes.resize(mode == Mode::Short  ? usb::kAnswerLength - 1
               : mode == Mode::Long ? usb::kAnswerLength + 1
                                    : usb::kAnswerLength);
  // In Silent mode the request is still logged and counted, but nothing is sent back.
  if (lastAnswered_) inject(bytes);
  ++handled_;
}

void PtyModule::inject(std::span<const std::uint8_t> bytes) const {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::write(master_.get(), bytes.data() + sent, bytes.size() - sent);
    // Gives up on an error or a zero-byte write; the rest of the answer is dropped.
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

bool PtyModule::awaitHandled(int count) const {
  // Once the count is reached, an answered request also waits until the slave has at least
  // kAnswerLength - 1 bytes queued. That is the size of a Short answer and so the fewest bytes any
  // sent answer leaves there.
  if (!waitFor([this, count] { return handled_ >= count; })) return false;
  if (!lastAnswered_) return true;
  return waitFor([this] {
    int queued = 0;
    return ioctl(slave_.get(), FIONREAD, &queued) == 0 && queued >= static_cast<int>(usb::kAnswerLength) - 1;
  });
}

bool PtyModule::awaitReceived(int count) const {
  return waitFor([this, count] { return received_ >= count; });
}

std::vector<std::vector<std::uint8_t>> PtyModule::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string PtyModule::identity() const {
  std::lock_guard lock(mutex_);
  return identity_;
}

std::array<std::uint8_t, usb::kBlockSize> PtyModule::block(std::uint32_t wireNumber) const {
  std::lock_guard lock(mutex_);
  const auto found = memory_.find(wireNumber);
  // Uses find rather than operator[], so an unknown number gives zeros without being stored.
  return found == memory_.end() ? std::array<std::uint8_t, usb::kBlockSize>{} : found->second;
}

void PtyModule::setTexts(std::string serial, std::string versionText) {
  std::lock_guard lock(mutex_);
  // Answers from now on use the new serial and version text.
  serial_ = std::move(serial);
  versionText_ = std::move(versionText);
}

void PtyModule::setBlock(std::uint32_t wireNumber, const std::array<std::uint8_t, usb::kBlockSize>& block) {
  std::lock_guard lock(mutex_);
  // Replaces or adds the block that later reads of this number return.
  memory_[wireNumber] = block;
}
