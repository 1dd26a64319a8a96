/*
 * Turns the error number the sending thread published into a user message that is given out once,
 * and builds that message's text.
 */
#include "output/NetworkOutput.h"

#include <system_error>

std::optional<UserMessage> NetworkOutput::TakeProblem() {
  const int problem = Problem();
  // A value equal to the one last taken is not new. Taking 0 records the recovery silently, so the
  // same error coming back later is reported again.
  if (problem == reported_) return std::nullopt;
  reported_ = problem;
  if (problem == 0) return std::nullopt;
  return OutputProblemMessage(target_, problem);
}

UserMessage OutputProblemMessage(const OutputTarget& target, int error) {
  UserMessage message{MessageKind::Warning, {{OutputTargetText(target) + ": ", false}}, ButtonOk};
  if (error == NetworkOutput::kNoDaemon) {
    message.pieces.push_back({"the OLA daemon does not answer", true});
  } else {
    message.pieces.push_back({"cannot send", true});
    // Any value other than kNoDaemon is read as a system error number.
    message.pieces.push_back({": " + std::system_category().message(error), false});
  }
  return message;
}
