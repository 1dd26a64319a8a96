/*
 * GUI tests for the light page of the device editor, run against a copy of the demo spot type.
 * Each test builds a LightRig whose TLightFrame edits the rig's own LuDevice, then drives the
 * page's check boxes, edits and value lists and checks both what the widgets show and what reached
 * the device. Several tests show the page as the active window first, because typing and Tab order
 * depend on real focus.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QTest>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "library/frLight.h"
#include "support/GuiTesting.h"

namespace {

struct LightRig {
  // Lookups go through childOf, which stops the test fatally on a missing name, so callers use the
  // references directly.
  QWidget& child(const char* name) { return childOf<QWidget>(page, name); }
  QLineEdit& edit(const char* name) { return childOf<QLineEdit>(page, name); }
  // Each value list is its own child widget holding a grid named ValuesGrid, so the list's name
  // chooses which grid.
  QTableWidget& grid(const char* list) { return childOf<QTableWidget>(child(list), "ValuesGrid"); }

  // The device is declared before the page, so the page is built on an existing type and destroyed
  // before it.
  LuDevice device = demoSpot();
  TLightFrame page{device, nullptr};
};

}  // namespace

class LightFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheLightFunctionsOfTheType() {
    LightRig rig;
    // The expected values are those of the demo spot type as loaded from the demo library.
    QCOMPARE(rig.edit("IntensityChannelEdit").text(), "15");
    QCOMPARE(rig.edit("IntensityNameEdit").text(), "Dimmer");
    QVERIFY(childOf<QCheckBox>(rig.page, "ShutterActiveChk").isChecked());
    QCOMPARE(rig.edit("ShutterChannelEdit").text(), "13");
    QCOMPARE(rig.edit("ShutterOnEdit").text(), "255");
    QCOMPARE(rig.edit("ShutterOffEdit").text(), "0");
    QCOMPARE(rig.edit("StrobeChannelEdit").text(), "14");
    QCOMPARE(rig.edit("StrobeMinEdit").text(), "32");
    QCOMPARE(rig.edit("StrobeOffEdit").text(), "0");
    // Blackout values are read from column 0 and the lamp lists from column 1; each list holds one
    // row in the demo type.
    QCOMPARE(ColumnOf(rig.grid("BlackoutList"), 0), QStringList{"15"});
    QCOMPARE(ColumnOf(rig.grid("LampOnList"), 1), QStringList{"230"});
    QCOMPARE(ColumnOf(rig.grid("LampOffList"), 1), QStringList{"250"});
    QStringList titles;
    for (const char* group :
         {"IntensityGBox", "ShutterGBox", "StrobeGBox", "BlackoutList", "LampOnList", "LampOffList"})
      titles << childOf<QGroupBox>(rig.page, group).title();
    QCOMPARE(titles, (QStringList{"Intensivity", "Shutter", "Strobe", "Blackout", "Lamp ON", "Lamp OFF"}));
  }

  // Channels in 1 to 256 and values in range are kept; every out-of-range or unreadable entry
  // expects the value the demo type already had: channel 13, on 255, off 0.
  void shutterTakesChannelsAndValuesInRangeAndPutsBackTheRest_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("channel 3") << "ShutterChannelEdit"
                               << "3" << 3;
    QTest::newRow("channel 256") << "ShutterChannelEdit"
                                 << "256" << 256;
    QTest::newRow("channel 0") << "ShutterChannelEdit"
                               << "0" << 13;
    QTest::newRow("channel 257") << "ShutterChannelEdit"
                                 << "257" << 13;
    QTest::newRow("on 128") << "ShutterOnEdit"
                            << "128" << 128;
    QTest::newRow("on 256") << "ShutterOnEdit"
                            << "256" << 255;
    QTest::newRow("off 7") << "ShutterOffEdit"
                           << "7" << 7;
    QTest::newRow("off not a number") << "ShutterOffEdit"
                                      << "open" << 0;
    QTest::newRow("off emptied") << "ShutterOffEdit"
                                 << "" << 0;
  }

  void shutterTakesChannelsAndValuesInRangeAndPutsBackTheRest() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    LightRig rig;
    QVERIFY(showActive(rig.page));
    // Finishing with Tab leaves the edit, so the page takes or rejects the text before the checks.
    typeInto(rig.page, edit, typed, Finish::Tab);
    const LuShutter& shutter = rig.device.shutter;
    const int field = edit == "ShutterChannelEdit" ? shutter.channel
                      : edit == "ShutterOnEdit"    ? shutter.onValue
                                                   : shutter.offValue;
    QCOMPARE(field, expected);
    // The edit must show the kept value too, so a rejected entry is put back on screen as well as
    // in the type.
    QCOMPARE(childOf<QLineEdit>(rig.page, edit).text(), QString::number(expected));
  }

  void shutterEditsAreUsableOnlyWhileActive() {
    LightRig rig;
    // The demo type starts with the shutter active, so the first click turns it off and the second
    // turns it back on.
    Click(rig.page, "ShutterActiveChk");
    QVERIFY(!rig.device.shutter.active);
    for (const char* edit : {"ShutterChannelEdit", "ShutterOnEdit", "ShutterOffEdit"})
      QVERIFY2(!rig.edit(edit).isEnabled(), edit);
    Click(rig.page, "ShutterActiveChk");
    QVERIFY(rig.device.shutter.active);
    QVERIFY(rig.edit("ShutterOnEdit").isEnabled());
  }

  void eachListEditsItsOwnValues() {
    LightRig rig;
    // Switching off the lamp-off list must leave the other two lists' active flags as they were.
    childOf<QCheckBox>(rig.child("LampOffList"), "ActiveChk").click();
    QVERIFY(!rig.device.lampOff.active);
    QVERIFY(rig.device.lampOn.active && rig.device.blackout.active);
    // The single lamp-on row is made current before RemoveBtn; the three counts then show that
    // only that list lost a row.
    rig.grid("LampOnList").setCurrentCell(0, 1);
    Click(rig.child("LampOnList"), "RemoveBtn");
    QCOMPARE(rig.device.lampOn.count(), 0u);
    QCOMPARE(rig.device.lampOff.count(), 1u);
    QCOMPARE(rig.device.blackout.count(), 1u);
  }

  void tabGoesThroughTheGroupsInTheOrderShown() {
    LightRig rig;
    QVERIFY(showActive(rig.page));
    rig.edit("IntensityNameEdit").setFocus();
    // Each Tab starts from the last control of one group and must land on the first control of the
    // next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "ShutterActiveChk");
    rig.edit("ShutterOffEdit").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "StrobeActiveChk");
    rig.edit("StrobeOffEdit").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus lands on a control inside the blackout list, so its parent's name is compared
    // rather than its own.
    QCOMPARE(QApplication::focusWidget()->parentWidget()->objectName(), "BlackoutList");
  }

  void readersFindEveryControlByGroupAndCaption() {
    LightRig rig;
    QVERIFY(showActive(rig.page));
    // The problem list is computed a second time only to build the failure message.
    QVERIFY2(accessibilityProblems(rig.page).isEmpty(), qPrintable(accessibilityProblems(rig.page).join("; ")));
    // Accessible names combine the group title with the control's caption.
    QCOMPARE(rig.edit("ShutterOnEdit").accessibleName(), "Shutter On");
    QCOMPARE(childOf<QWidget>(rig.child("LampOnList"), "AddBtn").accessibleName(), "Lamp ON Add");
    auto& shutter = childOf<QCheckBox>(rig.page, "ShutterActiveChk");
    QVERIFY(accessiblyChecked(shutter));
    // Toggling through the accessibility action must reach the type just as a mouse click does.
    actAccessibly(shutter);
    QVERIFY(!rig.device.shutter.active);
    QVERIFY(!accessiblyChecked(shutter));
  }
};

int runLightFrameTests(int argc, char** argv) {
  LightFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LightFrameTest.moc"
