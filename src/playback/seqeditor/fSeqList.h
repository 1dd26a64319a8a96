#pragma once

#include "controls/fPickList.h"
#include "playback/engine/Seque.h"

// "Available sequences": accepted with the chosen sequence's index.
class TSeqListForm : public TPickListForm {
  Q_OBJECT

 public:
  TSeqListForm(const LuSeque& store, QWidget* owner);
};
