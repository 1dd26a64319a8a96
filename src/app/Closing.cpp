/*
 * Pauses output, asks whether to save, and turns the answer into what the window does next.
 */
#include "app/Closing.h"

#include "app/OutputTick.h"

CloseOutcome RequestClose(OutputTick& tick, const std::function<MessageResult(const UserMessage&)>& ask,
                          const std::function<void()>& sayGoodbye) {
  tick.RequestClose();
  const UserMessage question{
      MessageKind::Confirmation, {{"Do you want to save project?", true}}, ButtonYes | ButtonNo | ButtonCancel};
  const MessageResult answer = ask(question);
  // Only Cancel resumes output; Yes and No both send the goodbye first.
  if (answer == MessageResult::Cancel) {
    tick.CancelClose();
    return CloseOutcome::Stay;
  }
  sayGoodbye();
  return answer == MessageResult::Yes ? CloseOutcome::SaveThenClose : CloseOutcome::Close;
}
