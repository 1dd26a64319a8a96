/*
 * Shows the store's sequence names in the pick-list window and turns the chosen row into a
 * sequence index through LuSequencePicker.
 */
#include "playback/seqeditor/fSeqList.h"

#include "controls/GuiText.h"
#include "playback/seqeditor/SequenceRows.h"

namespace {

std::vector<std::string> namesOf(const LuSeque& store) {
  std::vector<std::string> names;
  for (const SequenceRow& row : sequenceRows(store)) names.push_back(row.name);
  return names;
}

}  // namespace

TSeqListForm::TSeqListForm(const LuSeque& store, QWidget* owner)
    : TPickListForm(tr8("Available sequences"), tr8("Name"), "SequencesGrid", namesOf(store), 0,
                    [&store](std::size_t row) { return LuSequencePicker(store).load(row); }, owner) {
  setObjectName("TSeqListForm");
}
