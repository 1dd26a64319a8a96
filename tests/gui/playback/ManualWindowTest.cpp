/*
 * Uses the optic window to check what the manual windows share. This covers following the
 * selection, staying closed once closed, being disabled while a preview runs, holding and
 * releasing channels through the Man/Auto button, recording in edit mode, and screen reader
 * access. OpticWindow keeps the DMX space, the form and the two-head selection together. Its
 * refreshFrame finishes a frame before refreshNow, so that the button text, checked state and
 * label reflect what that frame holds.
 */
#include <QLabel>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fOptic.h"

namespace {

// The optic window shows the base's behaviour: optic 2 "Focus" at 36 and 76 on the heads.
struct OpticWindow {
  LuDmxSpace space;
  TOpticForm form{space, nullptr};
  FixtureSelection heads = twoHeads();

  // Every test reads button or label state only after this, with the frame finished first and the
  // form refreshed second.
  void refreshFrame() {
    finishFrame(space);
    form.refreshNow();
  }
  // The mode button for optic 2; its text reads Man, Auto or PRG depending on hold and edit state.
  QPushButton& mode() { return button(form, "Optic2Btn"); }
};

}  // namespace

class ManualWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void followsTheSelectionAndNamesTheFirstFixture() {
    OpticWindow window;
    // A new form stays hidden until a selection arrives.
    QVERIFY(!window.form.isVisible());
    window.form.update(window.heads);
    QVERIFY(window.form.isVisible());
    QCOMPARE(window.form.windowTitle(), QString::fromUtf8("Fixture 20 -> Spot Ω 灯光 🎛"));
    QVERIFY(!bar(window.form, "Optic1TBar").isVisibleTo(&window.form));
    QVERIFY(bar(window.form, "Optic2TBar").isVisibleTo(&window.form));
    QCOMPARE(bar(window.form, "Optic2TBar").Caption(), "Focus");

    window.form.update(FixtureSelection{});
    QVERIFY(!window.form.isVisible());
    // Hiding because the selection emptied is not a close, so a later selection can show the
    // window again.
    QVERIFY(!window.form.closed());
    // A first fixture without optics hides the window.
    window.form.update(FixtureSelection{installed(scannerType(), 1), window.heads[0]});
    QVERIFY(!window.form.isVisible());
    window.form.update(window.heads);
    QVERIFY(window.form.isVisible());
  }

  void aClosedWindowStaysClosedUntilShown() {
    OpticWindow window;
    window.form.update(window.heads);
    window.form.close();
    QVERIFY(window.form.closed());
    // A closed window stays hidden on a new selection but still takes its first fixture, so open
    // then titles it with the head at 60.
    window.form.update(FixtureSelection{window.heads[1]});
    QVERIFY(!window.form.isVisible());
    window.form.open();
    QVERIFY(!window.form.closed());
    QVERIFY(window.form.isVisible());
    QCOMPARE(window.form.windowTitle(), "Fixture 60 -> Spot Ω 灯光 🎛");
  }

  void isDisabledWhileThePreviewRuns() {
    OpticWindow window;
    bool previewing = true;
    // The form gets a callback, not a signal, so nothing tells it when the flag changes; the test
    // waits up to a second for it to enable itself again.
    window.form.setPreviewRunning([&] { return previewing; });
    window.form.update(window.heads);
    QVERIFY(!window.form.isEnabled());
    previewing = false;
    QTRY_VERIFY_WITH_TIMEOUT(window.form.isEnabled(), 1000);
  }

  void movingABarHoldsTheChannelOfEverySelectedFixture() {
    OpticWindow window;
    window.form.update(window.heads);
    // One bar writes the same value, 140, to both heads' focus channels, 36 and 76, and holds
    // both.
    bar(window.form, "Optic2TBar").setPosition(140);
    for (const int channel : {36, 76}) {
      QCOMPARE(valueAt(window.space, channel), 140);
      QVERIFY(heldAt(window.space, channel));
    }
    window.refreshFrame();
    QCOMPARE(window.mode().text(), "Man");
    QVERIFY(window.mode().isChecked());
    QCOMPARE(control<QLabel>(window.form, "Optic2Label").text(), "140");
  }

  void autoHandsTheChannelsBackAndTakesThemAgain() {
    OpticWindow window;
    window.form.update(window.heads);
    bar(window.form, "Optic2TBar").setPosition(90);
    window.refreshFrame();
    // With the channels held, a click turns the button to Auto and releases both channels.
    click(window.form, "Optic2Btn");
    QVERIFY(!heldAt(window.space, 36));
    QVERIFY(!heldAt(window.space, 76));
    // Clearing unheld values empties the frame's focus channels, so after the refresh the bar
    // reads 0.
    window.space.lock()->ClearUnheld();
    window.refreshFrame();
    QCOMPARE(window.mode().text(), "Auto");
    QVERIFY(!window.mode().isChecked());
    // The bar follows the frame's value when the playback drives the channel.
    QCOMPARE(bar(window.form, "Optic2TBar").Position(), 0);

    // Each click toggles the hold; taking the channels again writes the bar's last position, 60,
    // rather than the frame's value.
    bar(window.form, "Optic2TBar").setPosition(60);
    click(window.form, "Optic2Btn");
    window.refreshFrame();
    click(window.form, "Optic2Btn");
    QVERIFY(!heldAt(window.space, 36));
    click(window.form, "Optic2Btn");
    QVERIFY(heldAt(window.space, 76));
    QCOMPARE(valueAt(window.space, 76), 60);
  }

  void inEditModeTheBarRecordsAndTheButtonReadsPrg() {
    OpticWindow window;
    // In edit mode the bar records into the scene under edit instead of only holding, and the
    // button reads PRG until a value is recorded.
    startEditing(window.space, 2);
    window.form.update(window.heads);
    QCOMPARE(window.mode().text(), "PRG");
    QVERIFY(!window.mode().isChecked());
    bar(window.form, "Optic2TBar").setPosition(200);
    window.refreshFrame();
    // The recorded value lands in the edit sequence's scene at index 1, and the checked PRG button
    // is shown in red.
    QVERIFY(window.space.lock()->editSequence->scenes[1].HasChannel(76));
    QVERIFY(window.mode().isChecked());
    QCOMPARE(window.mode().styleSheet(), "color: red");

    click(window.form, "Optic2Btn");
    window.refreshFrame();
    QVERIFY(!window.space.lock()->editSequence->scenes[0].HasChannel(36));
    QCOMPARE(window.mode().text(), "PRG");
    QVERIFY(!window.mode().isChecked());
  }

  void isASliderAndButtonsToAScreenReader() {
    OpticWindow window;
    window.form.update(window.heads);
    QCOMPARE(accessibilityProblems(window.form), QStringList());
    QAccessibleInterface* slider = accessibleChild(window.form, "Optic2TBar");
    QCOMPARE(slider->role(), QAccessible::Slider);
    QCOMPARE(slider->text(QAccessible::Name), "Optic 2 - Focus");
    // A value set by a screen reader reaches the first head's channel, and the slider reports it
    // back.
    setByAccessibility(window.form, "Optic2TBar", 77);
    QCOMPARE(valueAt(window.space, 36), 77);
    QCOMPARE(slider->valueInterface()->currentValue().toInt(), 77);

    window.refreshFrame();
    QAccessibleInterface* mode = accessibleChild(window.form, "Optic2Btn");
    QVERIFY(mode->state().checked);
    // The press action is handled after the call, so the release is polled for up to a second.
    mode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY_WITH_TIMEOUT(!heldAt(window.space, 36), 1000);
    SaveScreenshot(window.form, "optic-window-head.png");
  }
};

int runManualWindowTests(int argc, char** argv) {
  ManualWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ManualWindowTest.moc"
