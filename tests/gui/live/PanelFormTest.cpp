/*
 * Tests TDirectAccessForm, the live control panel, through a PanelRig: cue cells, zone sequence
 * cells with pages A to J, flash buttons, context menus, zone names, master controls and
 * accessibility. press and release are separate because cells act on mouse down and flash cells
 * undo their action on release. chooseFromMenu, pickRow and WhenModal arm answers before the event
 * that opens the menu or dialog. Tests often change state through LuPanel calls and then call
 * updatePanel so the form shows it. Results are read from the live cue reached through
 * space.lock().
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AccessibleTree.h"
#include "PanelRig.h"
#include "Suites.h"
#include "controls/PTrackBar.h"
#include "live/frZoneNameCell.h"
#include "support/GuiTesting.h"

namespace {

// Press and release are sent separately so a test can check what plays while a cell is held down.
void press(QWidget& cell) { QTest::mousePress(&cell, Qt::LeftButton); }
void release(QWidget& cell) { QTest::mouseRelease(&cell, Qt::LeftButton); }
void click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton); }

// Opens the cell's menu and picks the named item once it shows.
void chooseFromMenu(QWidget& cell, const char* item) {
  // A zero timer fires only once an event loop runs, which is while the menu opened by the event
  // below is showing, so the lambda finds that popup.
  QTimer::singleShot(0, [item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    // Items are found by object name. The menu is closed before the action fires, so the action's
    // handler runs with no popup open.
    QAction* action = menu->findChild<QAction*>(item);
    menu->close();
    action->trigger();
  });
  // The point (5, 5) lies inside the cell; its global position is needed for the menu placement.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), cell.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&cell, &event);
}

// Loads the named row of the next list picker.
void pickRow(const char* grid, const QString& name) {
  // The handler declines modals without the named grid or without a row of exactly that name.
  WhenModal([grid, name](QWidget& modal) {
    auto* table = modal.findChild<QTableWidget*>(grid);
    if (table == nullptr) return false;
    const QList<QTableWidgetItem*> found = table->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    table->setCurrentItem(found.first());
    modal.findChild<QPushButton*>("LoadBtn")->click();
    return true;
  });
}

// Reads the stretch of layout item zone in SequencesGroup's box layout, where zone is zero-based.
int zoneStretch(PanelRig& rig, int zone) {
  return qobject_cast<QBoxLayout*>(rig.child<QGroupBox>("SequencesGroup").layout())->stretch(zone);
}

// Reads the checked state that accessibility reports, rather than isChecked, so it checks what
// screen readers get.
bool accessiblyChecked(QWidget& widget) { return QAccessible::queryAccessibleInterface(&widget)->state().checked; }

}  // namespace

class PanelFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aCueCellActsOnTheMouseDownAndAgainMakesAnEmptyCueLive() {
    PanelRig rig;
    QCOMPARE(rig.cueCell(1).caption(), "Show");
    // Cue 1, "Show", goes live on the mouse press alone and puts sequence 1, Wash, into zone index
    // 0.
    press(rig.cueCell(1));
    QCOMPARE(rig.liveCue(), 1);
    QVERIFY(rig.cueCell(1).isChecked());
    QCOMPARE(rig.playing(0), 1);
    release(rig.cueCell(1));
    click(rig.cueCell(2));
    QVERIFY(!rig.cueCell(1).isChecked());
    QVERIFY(rig.cueCell(2).isChecked());
    // Clicking the live cue again empties the live cue: number 0, and zone index 2, where "Dark"
    // put Strobe, stops.
    click(rig.cueCell(2));
    QCOMPARE(rig.liveCue(), 0);
    QCOMPARE(rig.playing(2), 0);
    QVERIFY(!rig.cueCell(2).isChecked());
    // An empty cell does nothing.
    click(rig.cueCell(3));
    QVERIFY(!rig.cueCell(3).isChecked());
  }

  void aLockedZoneKeepsPlayingWhenAnotherCueComesLive() {
    PanelRig rig;
    // Sequence 2, Chase, goes to zone index 4, row 0, which the form shows as SeqCell5_1.
    rig.panel->AssignSequence(4, 0, 2);
    rig.form->updatePanel();
    click(rig.seqCell(5, 1));
    QCOMPARE(rig.playing(4), 2);
    // With zone index 4 locked, cue 1 leaves Chase playing there and still starts Wash in zone
    // index 0.
    rig.space.lock()->zoneLocks[4] = true;
    click(rig.cueCell(1));
    QCOMPARE(rig.playing(4), 2);
    QCOMPARE(rig.playing(0), 1);
    rig.form->updatePanel();
    // After updatePanel the zone's name cell shows the lock as checked.
    QVERIFY(rig.child<TZoneNameCell>("Zone5NameCell").isChecked());
    // The cue darkened the zone's cell; pressed again it lights with the same sequence.
    click(rig.seqCell(5, 1));
    QCOMPARE(rig.playing(4), 2);
    QVERIFY(rig.seqCell(5, 1).isChecked());
    rig.form->resize(1500, 700);
    QVERIFY(SaveScreenshot(*rig.form, "control-panel.png"));
  }

  // The zone goes back to the button latched before, across pages, and keeps showing page C.
  void aFlashButtonPlaysWhileHeldThenTheLatchedOneReturns() {
    PanelRig rig;
    // Wash goes to row 1 of page A; after two Next clicks Strobe goes to row 0 of page C as a
    // flash, then the zone returns to page A.
    rig.panel->AssignSequence(0, 1, 1);
    click(rig.child<QToolButton>("Zone1NextBtn"));
    click(rig.child<QToolButton>("Zone1NextBtn"));
    rig.panel->AssignSequence(0, 0, 3);
    rig.panel->ToggleFlash(0, 0);
    rig.panel->PreviousZonePage(0);
    rig.panel->PreviousZonePage(0);
    rig.form->updatePanel();
    // Clicking Wash on page A latches it before the flash is pressed on page C.
    click(rig.seqCell(1, 2));
    QCOMPARE(rig.playing(0), 1);
    click(rig.child<QToolButton>("Zone1NextBtn"));
    click(rig.child<QToolButton>("Zone1NextBtn"));
    QCOMPARE(rig.child<QLabel>("Zone1PageLabel").text(), "C");
    QCOMPARE(rig.seqCell(1, 1).caption(), "Strobe");
    press(rig.seqCell(1, 1));
    QCOMPARE(rig.playing(0), 3);
    QVERIFY(rig.seqCell(1, 1).isChecked());
    // Releasing the flash brings back the latched Wash without moving the zone off page C.
    release(rig.seqCell(1, 1));
    QCOMPARE(rig.playing(0), 1);
    QCOMPARE(rig.child<QLabel>("Zone1PageLabel").text(), "C");
    QVERIFY(!rig.seqCell(1, 1).isChecked());
  }

  void aFlashWithNothingLatchedLeavesTheZoneEmpty() {
    PanelRig rig;
    // Strobe is a flash on zone index 1 and nothing was latched there, so the release leaves the
    // zone playing 0.
    rig.panel->AssignSequence(1, 0, 3);
    rig.panel->ToggleFlash(1, 0);
    rig.form->updatePanel();
    press(rig.seqCell(2, 1));
    QCOMPARE(rig.playing(1), 3);
    release(rig.seqCell(2, 1));
    QCOMPARE(rig.playing(1), 0);
  }

  void thePageSelectorsStopAtTheirEnds() {
    PanelRig rig;
    // Prev on page A stays on A, and 12 Next clicks stop at J, the last page.
    click(rig.child<QToolButton>("Zone3PrevBtn"));
    QCOMPARE(rig.child<QLabel>("Zone3PageLabel").text(), "A");
    for (int i = 0; i < 12; ++i) click(rig.child<QToolButton>("Zone3NextBtn"));
    QCOMPARE(rig.child<QLabel>("Zone3PageLabel").text(), "J");
    // Cue page B has nothing assigned, so cell 1 shows an empty caption until page A returns.
    click(rig.child<QToolButton>("CuePageBBtn"));
    QCOMPARE(rig.cueCell(1).caption(), "");
    click(rig.child<QToolButton>("CuePageABtn"));
    QCOMPARE(rig.cueCell(1).caption(), "Show");
  }

  // Zone 12 is shrunk while empty; a sequence picked through its menu widens it, "Remove"
  // shrinks it again.
  void zoneTwelveWidensWithItsFirstSequence() {
    PanelRig rig;
    // An empty zone 12 gets stretch 2 against 8 for a zone in use; once it holds a sequence it
    // gets 8, and the test expects layout item 12 to take 2.
    QCOMPARE(zoneStretch(rig, 11), 2);
    QCOMPARE(zoneStretch(rig, 0), 8);
    // The picker answer is armed before the menu item that opens the picker.
    pickRow("SequencesGrid", "Chase");
    chooseFromMenu(rig.seqCell(12, 1), "SequenceItem");
    QCOMPARE(rig.seqCell(12, 1).caption(), "Chase");
    QCOMPARE(zoneStretch(rig, 11), 8);
    QCOMPARE(zoneStretch(rig, 12), 2);
    chooseFromMenu(rig.seqCell(12, 1), "RemoveSequenceItem");
    QCOMPARE(rig.seqCell(12, 1).caption(), "");
    QCOMPARE(zoneStretch(rig, 11), 2);
  }

  void theMenusSetFlashMusicAndCues() {
    PanelRig rig;
    rig.panel->AssignSequence(0, 0, 1);
    rig.form->updatePanel();
    // The menu items mark zone 0's first button as a flash and set its musicBits to 8.
    chooseFromMenu(rig.seqCell(1, 1), "FlashItem");
    chooseFromMenu(rig.seqCell(1, 1), "Music8Item");
    QVERIFY(rig.panel->Buttons().zones[0].At(0).IsFlash());
    QCOMPARE(rig.panel->Buttons().zones[0].At(0).musicBits, 8);
    pickRow("CuesGrid", "Dark");
    chooseFromMenu(rig.cueCell(5), "CueItem");
    QCOMPARE(rig.cueCell(5).caption(), "Dark");
    chooseFromMenu(rig.cueCell(5), "RemoveCueItem");
    QCOMPARE(rig.cueCell(5).caption(), "");
  }

  void aDeletedCueLeavesItsCellEmpty() {
    PanelRig rig;
    // The second cue is erased from the store while cell 2 still refers to it.
    rig.store.cues.erase(rig.store.cues.begin() + 1);
    click(rig.cueCell(2));
    QCOMPARE(rig.liveCue(), 0);
    QCOMPARE(rig.cueCell(2).caption(), "");
    QVERIFY(!rig.cueCell(2).isChecked());
  }

  void aZoneNameIsEditedInPlaceAndCutAtSixteen() {
    PanelRig rig;
    WhenModal([](QWidget& modal) {
      auto* edit = modal.findChild<QLineEdit*>("NameEdit");
      if (edit == nullptr) return false;
      // The edit's own length limit is lifted to 100, so the 16-character cut tested here comes
      // from the form: "Front truss left" is exactly 16 characters.
      edit->setMaxLength(100);
      edit->setText("Front truss left and right");
      modal.findChild<QPushButton*>("OkBtn")->click();
      return true;
    });
    auto& name = rig.child<TZoneNameCell>("Zone2NameCell");
    // A context-menu event on the name cell opens the rename dialog that the handler above
    // answers.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), name.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&name, &event);
    QCOMPARE(rig.names[1], "Front truss left");
    QCOMPARE(name.name(), "Front truss left");
  }

  void theMasterControlsDriveTheLiveCue() {
    PanelRig rig;
    click(rig.cueCell(1));
    // Stop and Start set the live cue's play state, and each Blackout click increments the rig's
    // counter through its callback.
    click(rig.child<QToolButton>("StopBtn"));
    QCOMPARE(rig.space.lock()->liveCue.playState, LuCueContent::kStopped);
    click(rig.child<QToolButton>("StartBtn"));
    QCOMPARE(rig.space.lock()->liveCue.playState, LuCueContent::kPlaying);
    click(rig.child<QToolButton>("BlackoutBtn"));
    QCOMPARE(rig.blackouts, 1);
    auto& intensity = rig.child<TPTrackBar>("MasterIntensityTBar");
    // Position 40 set through the accessible value interface becomes a live intensity of 0.4 and
    // ends the caption with " : 40".
    QAccessible::queryAccessibleInterface(&intensity)->valueInterface()->setCurrentValue(40);
    QCOMPARE(rig.space.lock()->liveCue.intensity, 0.4);
    QVERIFY(intensity.Caption().endsWith(" : 40"));
    // In MANUAL the next cue keeps the live intensity.
    click(rig.child<QToolButton>("IntensityModeBtn"));
    QVERIFY(rig.form->manualIntensity());
    QCOMPARE(rig.child<QToolButton>("IntensityModeBtn").text(), "MANUAL");
    click(rig.cueCell(2));
    QCOMPARE(rig.space.lock()->liveCue.intensity, 0.4);
    QCOMPARE(intensity.Position(), 40);
  }

  void everyCellIsNamedOperableAndReadsItsLitState() {
    PanelRig rig;
    rig.panel->AssignSequence(0, 0, 1);
    rig.form->updatePanel();
    QCOMPARE(accessibilityProblems(*rig.form), QStringList());
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&rig.cueCell(1));
    QVERIFY(cell->text(QAccessible::Name).endsWith("Show"));
    QVERIFY(!cell->state().checked);
    // The press goes through the accessible action, so QTRY waits until the cue is live.
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(rig.liveCue(), 1);
    QVERIFY(accessiblyChecked(rig.cueCell(1)));
    QAccessibleInterface* sequence = QAccessible::queryAccessibleInterface(&rig.seqCell(1, 1));
    QVERIFY(sequence->text(QAccessible::Name).endsWith("Wash"));
    sequence->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(accessiblyChecked(rig.seqCell(1, 1)));
  }
};

// qExec runs the private slots in order and returns the number of failures.
int runPanelFormTests(int argc, char** argv) {
  PanelFormTest suite;
  return QTest::qExec(&suite, argc, argv);
}

#include "PanelFormTest.moc"
