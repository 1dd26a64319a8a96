/*
 * Drives the lamp and reset windows with the mouse over a fresh DMX space and checks, channel by
 * channel, which values they write and hold while a button is down. It also checks that each hold
 * ends on release or when the selection empties. Each test builds its own space and form, feeds a
 * selection through update, and only then presses buttons. The accessibility check and screenshot
 * come after the presses.
 */
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fLamp.h"
#include "playback/manual/fReset.h"

class LampResetFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lampOnHoldsItsValuesWhileDown() {
    LuDmxSpace space;
    TLampForm form(space, nullptr);
    form.update(mixedSelection());
    QVERIFY(form.isVisible());
    // Only a press, not a click: the values must still be held while the button stays down, which
    // is what the next checks read.
    QTest::mousePress(&button(form, "LampOnBtn"), Qt::LeftButton);
    QCOMPARE(valueAt(space, 7), 255);
    QCOMPARE(valueAt(space, 27), 200);
    QCOMPARE(valueAt(space, 67), 200);
    QVERIFY(heldAt(space, 67));
    QTest::mouseRelease(&button(form, "LampOnBtn"), Qt::LeftButton);
    for (const int channel : {7, 27, 67}) QVERIFY(!heldAt(space, channel));
    QCOMPARE(accessibilityProblems(form), QStringList());
    SaveScreenshot(form, "lamp-window-head.png");
  }

  void hidingTheLampWindowReleasesAHeldButton() {
    LuDmxSpace space;
    TLampForm form(space, nullptr);
    form.update(twoHeads());
    QTest::mousePress(&button(form, "LampOnBtn"), Qt::LeftButton);
    QVERIFY(heldAt(space, 27));
    // An empty selection hides the window, and the hold on the head's lamp channel must end with
    // it even though no mouse release arrives.
    form.update(FixtureSelection{});
    QVERIFY(!heldAt(space, 27));
  }

  void resetWaitsForItsActionAndHoldsFourChannels() {
    LuDmxSpace space;
    TResetForm form(space, nullptr);
    form.update(twoHeads());
    // A selection alone leaves the reset window hidden until open is called; after that, update
    // shows or hides it.
    QVERIFY(!form.isVisible());
    form.open();
    QVERIFY(form.isVisible());
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form.windowTitle(), "Fixture 20 -> Spot Ω 灯光 🎛");
    QTest::mousePress(&button(form, "ResetBtn"), Qt::LeftButton);
    QCOMPARE(valueAt(space, 34), 128);
    QCOMPARE(valueAt(space, 74), 128);
    // Both reset pairs, 19/34 and 59/74, are held while the button is down, though only the second
    // channel of each pair is checked for 128.
    for (const int channel : {19, 34, 59, 74}) QVERIFY(heldAt(space, channel));
    QTest::mouseRelease(&button(form, "ResetBtn"), Qt::LeftButton);
    for (const int channel : {19, 34, 59, 74}) QVERIFY(!heldAt(space, channel));
    QCOMPARE(accessibilityProblems(form), QStringList());
    SaveScreenshot(form, "reset-window-head.png");

    // No selected fixture with a reset: it hides itself, and comes back with one.
    form.update(FixtureSelection{installed(scannerType(), 1)});
    QVERIFY(!form.isVisible());
    form.update(twoHeads());
    QVERIFY(form.isVisible());
  }

};

int runLampResetFormTests(int argc, char** argv) {
  LampResetFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LampResetFormTest.moc"
