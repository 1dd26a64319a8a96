/*
 * Builds the yes/no confirmation asked before a stored cue is removed.
 */
#include "playback/CueEditorTexts.h"

UserMessage removeCueQuestion() {
  return {MessageKind::Confirmation, {{"Do you really want to remove CUE?", true}}, ButtonYes | ButtonNo};
}
