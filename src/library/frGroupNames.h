#pragma once

class QGroupBox;

// A page shows several groups with the same captions ("Active", "Ch.", "Add"); a screen reader
// tells them apart by the group's title before each control's own caption (a button's text, an
// edit's buddy label). A grid is named after its group alone. Run after the group is translated.
void NameControlsAfterGroup(QGroupBox& group);
