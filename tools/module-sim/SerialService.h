#pragma once

#include <string>

#include "AnswerFaults.h"
#include "BeatClock.h"
#include "FrameRecord.h"
#include "PtyLink.h"
#include "RequestStream.h"
#include "SerialModule.h"

// The module's serial side: requests read from the pseudo-terminal, one answer each unless a fault says otherwise.
class SerialService {
 public:
  SerialService(const std::string& linkPath, ModuleState& state, FaultSettings faults, const BeatClock& beat,
                FrameRecord& record);

  int Fd() const { return link_.Fd(); }
  void OnReadable();

 private:
  void serve(std::span<const std::uint8_t> request);

  PtyLink link_;
  SerialModule module_;
  RequestStream stream_;
  AnswerFaults faults_;
  const BeatClock& beat_;
  FrameRecord& record_;
};
