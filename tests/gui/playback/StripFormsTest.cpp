/*
 * Drives the manual dimmer form with a mixed fixture selection and checks which dimmer bars show,
 * which DMX slots each bar writes and what the accessibility check reports; a second case checks
 * that a selection without dimmers hides the form.
 */
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fDimmers.h"
#include "playback/manual/fOptic.h"

class StripFormsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Dimmer k goes to dimmer k of each fixture's own type; a type without it is passed over.
  void dimmerBarsWriteEachFixturesOwnDimmer() {
    LuDmxSpace space;
    TDimmersForm form(space, nullptr);
    const auto pack = shared(dimmerPack("Pack", 3));
    // Two packs of three dimmers at 100 and 200 around a head type at 20, so each bar has to find
    // dimmer k in each fixture's own type.
    form.update(FixtureSelection{installed(pack, 100), installed(headType(), 20), installed(pack, 200)});
    QVERIFY(form.isVisible());
    QVERIFY(bar(form, "Dimmer3TBar").isVisibleTo(&form));
    QVERIFY(!bar(form, "Dimmer4TBar").isVisibleTo(&form));
    bar(form, "Dimmer1TBar").setPosition(33);
    bar(form, "Dimmer3TBar").setPosition(250);
    QCOMPARE(valueAt(space, 99), 33);
    QCOMPARE(valueAt(space, 37), 33);
    QCOMPARE(valueAt(space, 199), 33);
    // Slots are zero-based: dimmer 3 of the pack starting at 100 is slot 101, and of the pack at
    // 200 is slot 201.
    QCOMPARE(valueAt(space, 101), 250);
    QCOMPARE(valueAt(space, 201), 250);
    QVERIFY(!heldAt(space, 39));
    QCOMPARE(accessibilityProblems(form), QStringList());
  }

  void aTypeWithoutDimmersHidesTheWindow() {
    LuDmxSpace space;
    TDimmersForm form(space, nullptr);
    form.update(FixtureSelection{installed(scannerType(), 1)});
    QVERIFY(!form.isVisible());
  }

};

int runStripFormsTests(int argc, char** argv) {
  StripFormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "StripFormsTest.moc"
