/*
 * Builds the Yes/No confirmation shown before a cue is removed.
 */
#include "playback/cueeditor/CueEditorTexts.h"

UserMessage removeCueQuestion() {
  return {MessageKind::Confirmation, {{"Do you really want to remove CUE?", true}}, ButtonYes | ButtonNo};
}
