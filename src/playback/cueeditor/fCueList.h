#pragma once

#include "controls/fPickList.h"
#include "playback/cueeditor/CueListPicker.h"
#include "playback/engine/Seque.h"

// "Available CUEs": accepted with the chosen cue's index. It opens on the row the picker chose
// last.
class TCueListForm : public TPickListForm {
  Q_OBJECT

 public:
  TCueListForm(const LuSeque& store, LuCueListPicker& picker, QWidget* owner);
};
