/*
 * Builds one cue slot row of the editor and paints a CueRowView into it. TPopupCombo reports when
 * its popup opens and closes, so the form can pause its refresh. TCueRow creates a named control
 * for each part of the slot and lays them out on one line. paint sets their values under signal
 * blockers and hides everything but the number and the sequence list for an empty slot. The
 * sequence list is refilled only when the names differ from those filled last.
 */
#include "playback/cueeditor/frCueRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "controls/GuiText.h"
#include "controls/PTrackBar.h"

namespace {

// These are the same values as kMusicBitsChoices. Each item's data equals its text, and paint
// finds the current item by its data.
constexpr std::array<int, 5> kBits{1, 2, 4, 8, 16};

template <class Control>
Control* named(Control* control, const QString& objectName, const QString& accessibleName) {
  control->setObjectName(objectName);
  control->setAccessibleName(accessibleName);
  return control;
}

}  // namespace

void TPopupCombo::showPopup() {
  // Opened is signalled before the popup shows and closed after it hides, so the refresh stays
  // paused the whole time the list is on screen.
  Q_EMIT popupOpened(true);
  QComboBox::showPopup();
}

void TPopupCombo::hidePopup() {
  QComboBox::hidePopup();
  Q_EMIT popupOpened(false);
}

TCueRow::TCueRow(std::size_t slot, QWidget* parent) : QWidget(parent) {
  // The number shown is 1-based: slot 0 shows "1" and gets object names such as Row1ActCheck.
  const QString n = QString::number(slot + 1);
  const QString prefix = QStringLiteral("Row") + n;
  setObjectName(prefix);
  number_ = named(new QLabel(n, this), prefix + "Label", tr8("Slot") + " " + n);
  number_->setFixedWidth(20);
  act = named(new QCheckBox(tr8("Act."), this), prefix + "ActCheck", tr8("Act.") + " " + n);
  sequence = named(new TPopupCombo(this), prefix + "SequenceCombo", tr8("Sequence") + " " + n);
  sequence->setFixedWidth(180);
  remove = named(new QPushButton(QStringLiteral("X"), this), prefix + "RemoveBtn", tr8("Remove") + " " + n);
  fade = named(new QCheckBox(tr8("Fade"), this), prefix + "FadeCheck", tr8("Fade") + " " + n);
  // Fade is display only; the user cannot toggle it.
  fade->setEnabled(false);
  speed = named(new TPTrackBar(this), prefix + "SpeedTBar", tr8("Speed") + " " + n);
  speed->setVertical(false);
  speed->setMin(-100);
  speed->setMax(100);
  speed->setMinimumSize(160, 22);
  speedLabel = named(new QLabel(QStringLiteral("0"), this), prefix + "SpeedLabel", tr8("Speed value") + " " + n);
  speedLabel->setMinimumWidth(30);
  music = named(new QCheckBox(tr8("Mus."), this), prefix + "MusicCheck", tr8("Mus.") + " " + n);
  bits = named(new TPopupCombo(this), prefix + "BitsCombo", tr8("Bits") + " " + n);
  for (const int b : kBits) bits->addItem(QString::number(b), b);
  // A screen reader names a list by its label.
  bitsLabel_ = named(new QLabel(tr8("Bits"), this), prefix + "BitsLabel", tr8("Bits") + " " + n);
  bitsLabel_->setBuddy(bits);
  // The slot number labels the sequence list in the same way.
  number_->setBuddy(sequence);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : std::initializer_list<QWidget*>{number_, act, sequence, remove, fade, speed, speedLabel,
                                                          music, bitsLabel_, bits})
    layout->addWidget(control);
  layout->addStretch();
}

void TCueRow::fillSequences(const std::vector<std::string>& names) {
  // Skipping equal lists leaves the combo's items untouched on repaints.
  if (names == names_) return;
  names_ = names;
  sequence->clear();
  for (const std::string& name : names) sequence->addItem(toQ(name));
}

void TCueRow::paint(const CueRowView& row, const std::vector<std::string>& sequenceNames) {
  // Blocking every editable control keeps setChecked, setCurrentIndex and setPosition from
  // emitting the signals that TCueForm turns into editor commands.
  const QSignalBlocker blockAct(act), blockSequence(sequence), blockSpeed(speed), blockMusic(music), blockBits(bits);
  fillSequences(sequenceNames);
  number_->setEnabled(!row.empty);
  for (QWidget* control : std::initializer_list<QWidget*>{act, remove, fade, speed, speedLabel, music})
    control->setVisible(!row.empty);
  bits->setVisible(!row.empty && row.musicBitsVisible);
  // isVisibleTo(this) reads the visibility just set on bits, so the label follows it even while
  // the row itself is hidden.
  bitsLabel_->setVisible(bits->isVisibleTo(this));
  // An index of -1 clears the selection for a slot without a known sequence.
  sequence->setCurrentIndex(row.sequenceIndex ? static_cast<int>(*row.sequenceIndex) : -1);
  // An empty slot stops here, and its hidden controls keep their old values.
  if (row.empty) return;
  act->setChecked(row.active);
  fade->setChecked(row.fade);
  speed->setPosition(row.speed);
  speedLabel->setText(QString::number(row.speed));
  music->setChecked(row.music);
  // findData gives -1 for a value not in kBits, which leaves the list with no current item.
  bits->setCurrentIndex(bits->findData(row.musicBits));
}
