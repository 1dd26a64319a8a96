/*
 * Exercises the cue editor and the cue picker against a shared DMX space and the sample store,
 * reading results back from the live cue and the store, not only from the widgets. Rig builds the
 * editor over a temporary directory, and playing sets what its last callback reports. Cues are
 * recalled by changing the current cell of CuesGrid. Dialogs the editor raises are answered by
 * handlers queued before the click that opens them. Object names number rows from 1, while engines
 * are indexed from 0, so Row5 drives engines[4].
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/cueeditor/fCue.h"
#include "playback/cueeditor/fCueList.h"
#include "support/PlaybackSamples.h"
#include "support/TestFiles.h"

namespace {

// sampleStore(): cue "Show" plays slots 1 and 2 (speeds 10 and 30, cue speed 10), cue "Alpha"
// slot 3.
struct Rig {
  Rig() { form.show(); }

  // Returns a copy taken under the lock; the guard ends with the statement.
  LuCue live() { return space.lock()->liveCue; }
  void selectCue(int row) { control<QTableWidget>(form, "CuesGrid").setCurrentCell(row, 1); }
  void answerName(const QString& name) {
    // Queued before the click that opens the name dialog; the handler replaces the text and
    // presses OK.
    WhenModalShows([name](QWidget& dialog) {
      auto& edit = control<QLineEdit>(dialog, "NameEdit");
      edit.selectAll();
      QTest::keyClicks(&edit, name);
      QTest::mouseClick(&button(dialog, "OkBtn"), Qt::LeftButton);
    });
  }

  LuDmxSpace space;
  LuSeque store = sampleStore();
  TempDir dir;
  // Starts false, so a sequence chosen in a row waits stopped.
  bool playing = false;
  // Declared last, so space, store, dir and playing all exist before the form's constructor
  // receives them and the lambda that captures this.
  TCueForm form{space, store, dir / "cues.qv7", [] { return false; }, [this] { return playing; }, nullptr};
};

}  // namespace

class CueFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A recall keeps the live play state; the rows show the recalled slots.
  void recallFromTheGridInEachPlayState_data() {
    QTest::addColumn<int>("state");
    QTest::newRow("playing") << int(LuCueContent::kPlaying);
    QTest::newRow("paused") << int(LuCueContent::kPaused);
    QTest::newRow("stopped") << int(LuCueContent::kStopped);
  }
  void recallFromTheGridInEachPlayState() {
    QFETCH(int, state);
    Rig rig;
    {
      // The inner scope drops the lock before the form is driven.
      auto live = rig.space.lock();
      live->liveCue.Play();
      if (state == LuCueContent::kPaused) live->liveCue.Pause();
      if (state == LuCueContent::kStopped) live->liveCue.Stop();
    }
    // Selecting row 1 first makes the move to row 0 a real change of current cell, and after it
    // the live cue is Show.
    rig.selectCue(1);
    rig.selectCue(0);
    QCOMPARE(rig.live().name, std::string("Show"));
    QCOMPARE(int(rig.live().playState), state);
    QCOMPARE(control<QLineEdit>(rig.form, "NameEdit").text(), QString("Show"));
    // Row 2's music is on in the sample, so its bits combo shows; slot 3 is empty in Show, so its
    // Act box stays hidden.
    QVERIFY(control<QCheckBox>(rig.form, "Row2MusicCheck").isChecked());
    QVERIFY(control<QComboBox>(rig.form, "Row2BitsCombo").isVisibleTo(&rig.form));
    QVERIFY(!control<QCheckBox>(rig.form, "Row3ActCheck").isVisibleTo(&rig.form));
  }

  // The cue speed carries unlocked slots by their offset; a zone-locked slot keeps its speed.
  void cueSpeedCarriesUnlockedSlots() {
    Rig rig;
    rig.selectCue(1);
    rig.selectCue(0);
    // With zone lock 0 set, slot 1 holds its 10 while slot 2 follows the cue.
    rig.space.lock()->zoneLocks[0] = true;
    // Moving the cue speed from 10 to -10 is a change of -20, so slot 2 goes from 30 to 10.
    setByAccessibility(rig.form, "CueSpeedTBar", -10);
    QCOMPARE(rig.live().speed, -10);
    QCOMPARE(rig.live().engines[1].speed, 10);
    QCOMPARE(rig.live().engines[0].speed, 10);
    // The row's bar catches up on the form's refresh, so the check waits.
    QTRY_COMPARE(bar(rig.form, "Row2SpeedTBar").Position(), 10);
  }

  // A sequence chosen while "Play" is off waits stopped; the row's controls follow the slot.
  void rowControlsDriveTheirSlot() {
    Rig rig;
    auto& sequence = control<QComboBox>(rig.form, "Row5SequenceCombo");
    QVERIFY(!control<QCheckBox>(rig.form, "Row5ActCheck").isVisibleTo(&rig.form));
    sequence.setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself.
    Q_EMIT sequence.activated(0);
    LuSeqEngine engine = rig.live().engines[4];
    QCOMPARE(engine.sequence->number, rig.store.sequences[0]->number);
    // playing is false, so the chosen sequence is loaded but not running.
    QVERIFY(!engine.running);
    QVERIFY(control<QCheckBox>(rig.form, "Row5ActCheck").isVisibleTo(&rig.form));
    QCOMPARE(control<QCheckBox>(rig.form, "Row5FadeCheck").isChecked(), rig.store.sequences[0]->fade);

    control<QCheckBox>(rig.form, "Row5ActCheck").click();
    QVERIFY(!rig.live().engines[4].active);
    setByAccessibility(rig.form, "Row5SpeedTBar", 40);
    QCOMPARE(rig.live().engines[4].speed, 40);
    QVERIFY(!control<QComboBox>(rig.form, "Row5BitsCombo").isVisibleTo(&rig.form));
    control<QCheckBox>(rig.form, "Row5MusicCheck").click();
    QVERIFY(rig.live().engines[4].music);
    auto& bits = control<QComboBox>(rig.form, "Row5BitsCombo");
    QVERIFY(bits.isVisibleTo(&rig.form));
    bits.setCurrentIndex(3);
    Q_EMIT bits.activated(3);
    QCOMPARE(rig.live().engines[4].musicBits, 8u);
    // Removing sets the slot's sequence number to 0 and hides the row's controls again.
    click(rig.form, "Row5RemoveBtn");
    QCOMPARE(rig.live().engines[4].sequence->number, 0);
    QVERIFY(!control<QCheckBox>(rig.form, "Row5ActCheck").isVisibleTo(&rig.form));
  }

  // "Save" on a new cue asks for a name; on a recalled one it overwrites it under its number;
  // removing every cue leaves an empty new live cue.
  void saveAndRemove() {
    Rig rig;
    click(rig.form, "NewBtn");
    // Armed before SaveBtn, because a new cue has no name and Save asks for one.
    rig.answerName("Finale");
    click(rig.form, "SaveBtn");
    // The sample's two cues plus Finale; saving also writes cues.qv7 and selects the new row 2.
    QCOMPARE(rig.store.cues.size(), 3u);
    QCOMPARE(rig.store.cues.back().name, std::string("Finale"));
    QVERIFY(std::filesystem::exists(rig.dir / "cues.qv7"));
    QCOMPARE(control<QTableWidget>(rig.form, "CuesGrid").currentRow(), 2);

    rig.selectCue(1);
    const std::int32_t number = rig.store.cues[1].number;
    setByAccessibility(rig.form, "CueSpeedTBar", 55);
    // Saving a recalled cue overwrites it in place and keeps its number.
    click(rig.form, "SaveBtn");
    QCOMPARE(rig.store.cues[1].speed, 55);
    QCOMPARE(rig.store.cues[1].number, number);

    // Each pass removes whatever is now row 0 after answering Yes to the confirmation; three
    // passes empty the store.
    for (int i = 0; i < 3; ++i) {
      rig.selectCue(0);
      AnswerModal("YesOkBtn");
      click(rig.form, "RemoveBtn");
    }
    QVERIFY(rig.store.cues.empty());
    QVERIFY(rig.live().name.empty());
    // With no cues left, the live cue is a blank new one, and slot 1 holds no sequence.
    QCOMPARE(rig.live().engines[0].sequence->number, 0);
  }

  void pickerOpensOnTheRowChosenLast() {
    LuSeque store = sampleStore();
    // The picker outlives both list windows and carries the chosen row from one to the next.
    LuCueListPicker picker;
    {
      TCueListForm list(store, picker, nullptr);
      list.show();
      QVERIFY2(accessibilityProblems(list).isEmpty(), qPrintable(accessibilityProblems(list).join("; ")));
      control<QTableWidget>(list, "CuesGrid").setCurrentCell(1, 1);
      QVERIFY(SaveScreenshot(list, "cue-picker.png"));
      click(list, "LoadBtn");
      QCOMPARE(list.chosen(), std::optional<std::size_t>(1));
    }
    TCueListForm again(store, picker, nullptr);
    // The second list is already on row 1 before it is shown.
    QCOMPARE(control<QTableWidget>(again, "CuesGrid").currentRow(), 1);
    again.show();
    // Escape closes the list without a choice.
    QTest::keyClick(&again, Qt::Key_Escape);
    QVERIFY(!again.chosen());
  }

  void everyControlIsNamedOnce() {
    Rig rig;
    rig.selectCue(1);
    rig.selectCue(0);
    // Filling slot 4 brings up that row's extra controls, so they are included in the
    // accessibility check.
    auto& slot4 = control<QComboBox>(rig.form, "Row4SequenceCombo");
    slot4.setCurrentIndex(1);
    Q_EMIT slot4.activated(1);
    QVERIFY(SaveScreenshot(rig.form, "cue-editor.png"));
    QVERIFY2(accessibilityProblems(rig.form).isEmpty(), qPrintable(accessibilityProblems(rig.form).join("; ")));
  }
};

// Returns QTest::qExec's result, which is 0 when every test passes.
int runCueFormTests(int argc, char** argv) {
  CueFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "CueFormTest.moc"
