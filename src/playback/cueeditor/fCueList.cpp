/*
 * Opens the generic pick list on the stored cue names, starting at the picker's remembered row.
 * Each load goes through the picker, so it records the row.
 */
#include "playback/cueeditor/fCueList.h"

#include "controls/GuiText.h"

TCueListForm::TCueListForm(const LuSeque& store, LuCueListPicker& picker, QWidget* owner)
    : TPickListForm(tr8("Available CUEs"), tr8("CUE"), "CuesGrid", LuCueListPicker::names(store),
                    picker.openingRow(store), [&store, &picker](std::size_t row) { return picker.load(row, store); },
                    owner) {
  setObjectName("TCueListForm");
}
