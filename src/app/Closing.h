#pragma once

#include <functional>

#include "common/UserMessage.h"

class OutputTick;

enum class CloseOutcome { Stay, Close, SaveThenClose };

// The main window's close request: output stops (the tick closes the port) while the question
// is open; Cancel resumes it, No and Yes send the LAN goodbye before the window goes, and Yes
// asks the window to save first.
CloseOutcome RequestClose(OutputTick& tick, const std::function<MessageResult(const UserMessage&)>& ask,
                          const std::function<void()>& sayGoodbye);
