/*
 * Reads what the pseudo-terminal holds and lets RequestStream cut it into requests, using the
 * request lengths SerialModule gives for each code. For each request it records the DMX channel
 * data, builds the module's answer with the current beat byte, and then lets AnswerFaults decide
 * whether the answer is sent, corrupted or dropped.
 */
#include "SerialService.h"

#include <unistd.h>

#include <array>
#include <cerrno>

SerialService::SerialService(const std::string& linkPath, ModuleState& state, FaultSettings faults,
                             const BeatClock& beat, FrameRecord& record)
    : link_(linkPath),
      module_(state),
      stream_([this](std::uint8_t code) { return module_.RequestLength(code); }),
      faults_(faults),
      beat_(beat),
      record_(record) {}

void SerialService::OnReadable() {
  std::array<std::uint8_t, 4096> chunk{};
  const ssize_t n = ::read(link_.Fd(), chunk.data(), chunk.size());
  if (n > 0) {
    stream_.Feed(std::span(chunk).first(static_cast<std::size_t>(n)), [this](auto request) { serve(request); });
  } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
    usleep(5000);  // the terminal reports an error while no host holds it; do not spin
  }
}

void SerialService::serve(std::span<const std::uint8_t> request) {
  const auto now = BeatClock::Clock::now();
  // The frame is recorded before faults are applied, so a dropped answer still leaves its line in
  // the record.
  if (request[1] == usb::kDmx) record_.Append(request.subspan(usb::kDataOffset));
  usb::RxFrame answer = module_.Answer(request, beat_.Byte(now));
  const AnswerFaults::Fate fate = faults_.Next(now);
  if (fate == AnswerFaults::Fate::Drop) return;
  // Inverting the echoed code sends the host a frame whose code matches no request.
  if (fate == AnswerFaults::Fate::Corrupt) answer[1] = static_cast<std::uint8_t>(~answer[1]);
  link_.Send(answer);
}
