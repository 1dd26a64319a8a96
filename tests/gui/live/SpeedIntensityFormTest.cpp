/*
 * Tests TSpeedIntensityForm, the zone dialog that opens when a zone name cell in a PanelRig is
 * clicked. It checks the dialog's title and button captions. It moves the sliders through their
 * accessible value interface, then reads the zone's engine values, override and lock back from the
 * live cue through space.lock(). It also checks that Escape closes the dialog.
 */
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AccessibleTree.h"
#include "PanelRig.h"
#include "Suites.h"
#include "controls/PTrackBar.h"
#include "live/fSpeedIntensity.h"
#include "live/frZoneNameCell.h"
#include "support/GuiTesting.h"

namespace {

// The dialog is found as a child of the form by its object name once the click has opened it.
TSpeedIntensityForm& openZone(PanelRig& rig, const char* nameCell) {
  QTest::mouseClick(&rig.child<TZoneNameCell>(nameCell), Qt::LeftButton);
  return *rig.form->findChild<TSpeedIntensityForm*>("TSpeedIntensityForm");
}

// Sets the slider through the accessibility value interface, the same path a screen reader takes.
void setSlider(QWidget& bar, int value) {
  QAccessible::queryAccessibleInterface(&bar)->valueInterface()->setCurrentValue(value);
}

}  // namespace

class SpeedIntensityFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theZoneNameCellOpensTheZonesDialog() {
    PanelRig rig;
    // Cue 1 goes live first, so zone 1 has an engine to adjust.
    click(rig, "CueCell1");
    TSpeedIntensityForm& dialog = openZone(rig, "Zone1NameCell");
    QCOMPARE(dialog.windowTitle(), "Zone 1");
    QCOMPARE(dialog.findChild<QPushButton*>("ModeBtn")->text(), "AUTO");
    QCOMPARE(dialog.findChild<QPushButton*>("LockBtn")->text(), "Zone unlock");
    QCOMPARE(accessibilityProblems(dialog).join("; "), QString());
    QVERIFY(SaveScreenshot(dialog, "zone-dialog.png"));
  }

  void itsControlsSetTheSlotAndTheLock() {
    PanelRig rig;
    click(rig, "CueCell1");
    TSpeedIntensityForm& dialog = openZone(rig, "Zone1NameCell");
    // Slider 30 gives a slot intensity of 0.3; switching to MANUAL then records an override at 30
    // percent.
    setSlider(*dialog.findChild<TPTrackBar*>("IntensityTBar"), 30);
    QCOMPARE(rig.space.lock()->liveCue.engines[0].slotIntensity, 0.3);
    QTest::mouseClick(dialog.findChild<QPushButton*>("ModeBtn"), Qt::LeftButton);
    QVERIFY(rig.space.lock()->liveCue.slotOverride[0]);
    QCOMPARE(rig.space.lock()->liveCue.slotOverridePercent[0], 30);
    QCOMPARE(dialog.findChild<QPushButton*>("ModeBtn")->text(), "MANUAL");
    // Speed accepts negative values and shows -40 in SpeedEdit; Reset sets it back to 0.
    setSlider(*dialog.findChild<TPTrackBar*>("SpeedTBar"), -40);
    QCOMPARE(rig.space.lock()->liveCue.engines[0].speed, -40);
    QCOMPARE(dialog.findChild<QLineEdit*>("SpeedEdit")->text(), "-40");
    QTest::mouseClick(dialog.findChild<QPushButton*>("ResetBtn"), Qt::LeftButton);
    QCOMPARE(rig.space.lock()->liveCue.engines[0].speed, 0);
    // Locking sets zoneLocks[0], renames the button "Zone lock" and reports it as checked.
    QTest::mouseClick(dialog.findChild<QPushButton*>("LockBtn"), Qt::LeftButton);
    QVERIFY(rig.space.lock()->zoneLocks[0]);
    QCOMPARE(dialog.findChild<QPushButton*>("LockBtn")->text(), "Zone lock");
    QVERIFY(QAccessible::queryAccessibleInterface(dialog.findChild<QPushButton*>("LockBtn"))->state().checked);
    // The panel shows the override in red and the lock marker at the next update.
    rig.form->updatePanel();
    QVERIFY(rig.child<TZoneNameCell>("Zone1NameCell").isChecked());
  }

  void escapeClosesIt() {
    PanelRig rig;
    // QPointer turns null once the dialog is deleted, so QTRY waits for Escape to delete it, not
    // just hide it.
    QPointer<TSpeedIntensityForm> dialog = &openZone(rig, "Zone2NameCell");
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    QTRY_VERIFY(dialog.isNull());
  }

 private:
  // Private but not a slot, so qExec does not run it as a test.
  static void click(PanelRig& rig, const char* cell) { QTest::mouseClick(&rig.child(cell), Qt::LeftButton); }
};

int runSpeedIntensityFormTests(int argc, char** argv) {
  SpeedIntensityFormTest suite;
  return QTest::qExec(&suite, argc, argv);
}

#include "SpeedIntensityFormTest.moc"
