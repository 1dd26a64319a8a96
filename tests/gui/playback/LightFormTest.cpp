/*
 * Checks the light window's intensity bar, its shutter and strobe buttons and its accessibility,
 * against a fresh DMX space in each test. Written values are read back from the space at once. The
 * buttons' checked state is read only after finishFrame and refreshNow.
 */
#include <QGroupBox>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fLight.h"

class LightFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The scanner first: its intensity range 20..200 maps the bar for the heads as well.
  void intensityWritesEachFixtureThroughTheFirstFixturesRange() {
    LuDmxSpace space;
    TLightForm form(space, nullptr);
    form.update(mixedSelection());
    QVERIFY(form.isVisible());
    // For this selection, with the scanner first, the shutter and strobe groups stay hidden.
    QVERIFY(!control<QGroupBox>(form, "ShutterGroup").isVisibleTo(&form));
    QVERIFY(!control<QGroupBox>(form, "StrobeGroup").isVisibleTo(&form));
    // The bar's top, 255, lands as 200 on all three intensity channels (2, 24 and 64), which is
    // the top of the scanner's 20..200 range.
    bar(form, "IntensTBar").setPosition(255);
    for (const int channel : {2, 24, 64}) {
      QCOMPARE(valueAt(space, channel), 200);
      QVERIFY(heldAt(space, channel));
    }
  }

  void shutterAndStrobeButtonsWriteTheirValuesAndShowDown() {
    LuDmxSpace space;
    TLightForm form(space, nullptr);
    form.update(twoHeads());
    QVERIFY(control<QGroupBox>(form, "ShutterGroup").isVisibleTo(&form));
    click(form, "ShutterOnBtn");
    QCOMPARE(valueAt(space, 25), 255);
    QCOMPARE(valueAt(space, 65), 255);
    click(form, "StrobeOffBtn");
    // Strobe off writes 5 on the second head's strobe channel, not 0.
    QCOMPARE(valueAt(space, 66), 5);
    finishFrame(space);
    form.refreshNow();
    QVERIFY(button(form, "ShutterOnBtn").isChecked());
    QVERIFY(!button(form, "ShutterOffBtn").isChecked());
    QVERIFY(button(form, "StrobeOffBtn").isChecked());

    click(form, "ShutterOffBtn");
    finishFrame(space);
    form.refreshNow();
    QCOMPARE(valueAt(space, 25), 0);
    QVERIFY(!button(form, "ShutterOnBtn").isChecked());
    QVERIFY(button(form, "ShutterOffBtn").isChecked());
  }

  void accessibleAndPictured() {
    LuDmxSpace space;
    TLightForm form(space, nullptr);
    form.update(twoHeads());
    QCOMPARE(accessibilityProblems(form), QStringList());
    // Tab order goes from the strobe button straight to the strobe off button.
    QCOMPARE(button(form, "StrobeBtn").nextInFocusChain(), &button(form, "StrobeOffBtn"));
    setByAccessibility(form, "StrobeTBar", 10);
    QVERIFY(heldAt(space, 26));
    accessibleChild(form, "ShutterOnBtn")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The accessible press may act after the call returns, so the value is polled for up to a
    // second.
    QTRY_COMPARE_WITH_TIMEOUT(valueAt(space, 65), 255, 1000);
    SaveScreenshot(form, "light-window-head.png");
  }
};

int runLightFormTests(int argc, char** argv) {
  LightFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LightFormTest.moc"
