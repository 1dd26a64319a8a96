#pragma once

#include <QComboBox>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "playback/cueeditor/CueEditorRow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TPTrackBar;

// A list that says when it opens and closes, so the editor's refresh can wait while it is open.
class TPopupCombo : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;
  void hidePopup() override;

 Q_SIGNALS:
  void popupOpened(bool open);
};

// One slot of the cue editor: number, "Act.", sequence list, remove, "Fade", speed bar, "Mus."
// and "Bits". The editor connects the controls' signals; paint() never fires them.
class TCueRow : public QWidget {
  Q_OBJECT

 public:
  TCueRow(std::size_t slot, QWidget* parent);

  // The sequence names change only when the store does.
  void paint(const CueRowView& row, const std::vector<std::string>& sequenceNames);

  QCheckBox* act;
  TPopupCombo* sequence;
  QPushButton* remove;
  QCheckBox* fade;
  TPTrackBar* speed;
  QLabel* speedLabel;
  QCheckBox* music;
  TPopupCombo* bits;

 private:
  void fillSequences(const std::vector<std::string>& names);

  QLabel* number_;
  QLabel* bitsLabel_;
  std::vector<std::string> names_;
};
