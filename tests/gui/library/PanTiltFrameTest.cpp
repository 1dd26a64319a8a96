/*
 * GUI tests for the pan/tilt page, which edits a type's pan and tilt channels, the 8-/16-bit
 * choice and two extra controllers. PanTiltPage owns a LuDevice and a TPanTiltFrame bound to its
 * panTilt member; tests click and type on the page, then check both the widgets' enabled state and
 * the fields written to the type. Enabling follows two rules checked here: fine channels only in
 * 16-bit mode, and everything but ActiveChk off while the function is inactive.
 */
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "PageTesting.h"
#include "Suites.h"
#include "library/frPanTilt.h"
#include "support/GuiTesting.h"

namespace {

// Active, 8-bit, pan on 1 and 2, tilt on 3 and 4.
LuDevice panTiltType() {
  // eightBit keeps its default, which the first test expects to show as the 8-bit radio button
  // checked.
  LuDevice device;
  device.panTilt.active = true;
  device.panTilt.panCoarse = 1;
  device.panTilt.panFine = 2;
  device.panTilt.tiltCoarse = 3;
  device.panTilt.tiltFine = 4;
  return device;
}

// The page goes first, while the type it edits is still there.
struct PanTiltPage {
  // Without an argument the page edits panTiltType's setup; the tests that need 16-bit mode or the
  // demo spot pass their own type.
  explicit PanTiltPage(LuDevice type = panTiltType()) : device(std::move(type)) {}

  bool enabled(const char* name) { return childOf<QWidget>(page, name).isEnabled(); }
  void click(const char* name) { QTest::mouseClick(&childOf<QAbstractButton>(page, name), Qt::LeftButton); }

  LuDevice device;
  TPanTiltFrame page{device.panTilt, nullptr};
};

// Any name other than the first three is read as TiltFineEdit.
int channelOf(const LuPanTilt& panTilt, const QString& edit) {
  if (edit == "PanCoarseEdit") return panTilt.panCoarse;
  if (edit == "PanFineEdit") return panTilt.panFine;
  if (edit == "TiltCoarseEdit") return panTilt.tiltCoarse;
  return panTilt.tiltFine;
}

}  // namespace

class PanTiltFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fineChannelsAreUsableIn16BitModeOnly() {
    PanTiltPage panTilt;
    QVERIFY(childOf<QRadioButton>(panTilt.page, "Bit8RBtn").isChecked());
    QVERIFY(panTilt.enabled("PanCoarseEdit"));
    QVERIFY(!panTilt.enabled("PanFineEdit"));
    QVERIFY(!panTilt.enabled("TiltFineEdit"));

    // Clicking 16-bit must clear eightBit and enable both fine edits together.
    panTilt.click("Bit16RBtn");
    QVERIFY(!panTilt.device.panTilt.eightBit);
    QVERIFY(panTilt.enabled("PanFineEdit"));
    QVERIFY(panTilt.enabled("TiltFineEdit"));

    panTilt.click("Bit8RBtn");
    QVERIFY(panTilt.device.panTilt.eightBit);
    QVERIFY(!panTilt.enabled("TiltFineEdit"));
  }

  void onlyActiveIsUsableWhileTheFunctionIsOff() {
    // In 16-bit mode with controller 1 active, every control listed below starts enabled, so the
    // check proves that ActiveChk alone disables them.
    LuDevice type = panTiltType();
    type.panTilt.eightBit = false;
    type.panTilt.control1.active = true;
    PanTiltPage panTilt(type);
    QVERIFY(panTilt.enabled("Controller1ChannelEdit"));
    panTilt.click("ActiveChk");
    QVERIFY(!panTilt.device.panTilt.active);
    for (const char* name : {"Bit8RBtn", "Bit16RBtn", "PanCoarseEdit", "PanFineEdit", "TiltCoarseEdit", "TiltFineEdit",
                             "Controller1ActiveChk", "Controller1ChannelEdit", "Controller2ActiveChk"})
      QVERIFY2(!panTilt.enabled(name), name);
    // Switching back on restores each control from the type, including the 16-bit fine edits and
    // the controller check boxes.
    panTilt.click("ActiveChk");
    QVERIFY(panTilt.enabled("TiltFineEdit"));
    QVERIFY(panTilt.enabled("Controller2ActiveChk"));
  }

  // Channels must lie from 1 to 256; out-of-range or unreadable text puts back the channel
  // panTiltType set: tilt coarse 3, tilt fine 4, pan coarse 1.
  void channelsAreTakenFrom1To256_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("pan") << "PanCoarseEdit"
                         << "9" << 9;
    QTest::newRow("pan fine, last channel") << "PanFineEdit"
                                            << "256" << 256;
    QTest::newRow("tilt 0") << "TiltCoarseEdit"
                            << "0" << 3;
    QTest::newRow("tilt fine 257") << "TiltFineEdit"
                                   << "257" << 4;
    QTest::newRow("pan not a number") << "PanCoarseEdit"
                                      << "1a" << 1;
  }

  void channelsAreTakenFrom1To256() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    LuDevice type = panTiltType();
    // 16-bit mode enables the fine edits, so they can take typed text.
    type.panTilt.eightBit = false;
    PanTiltPage panTilt(type);
    QVERIFY(showActive(panTilt.page));
    typeInto(panTilt.page, edit, typed, Finish::Enter);
    QCOMPARE(channelOf(panTilt.device.panTilt, edit), expected);
    QCOMPARE(childOf<QLineEdit>(panTilt.page, edit).text(), QString::number(expected));
  }

  void controllersEditTheirOwnChannels() {
    PanTiltPage panTilt;
    QVERIFY(showActive(panTilt.page));
    // Controller 2 starts inactive, so this click turns it on.
    panTilt.click("Controller2ActiveChk");
    typeInto(panTilt.page, "Controller2ChannelEdit", "20");
    typeInto(panTilt.page, "Controller2NameEdit", "Macro");
    QVERIFY(panTilt.device.panTilt.control2.active);
    QCOMPARE(panTilt.device.panTilt.control2.channel, 20);
    QCOMPARE(panTilt.device.panTilt.control2.name, std::string("Macro"));
    // Controller 1 must still equal a default LuDimmer after controller 2's edits.
    QCOMPARE(panTilt.device.panTilt.control1, LuDimmer{});
  }

  void readersFindEveryControl() {
    PanTiltPage panTilt(demoSpot());
    QVERIFY2(accessibilityProblems(panTilt.page).isEmpty(), qPrintable(accessibilityProblems(panTilt.page).join("; ")));
    QCOMPARE(childOf<QLineEdit>(panTilt.page, "TiltFineEdit").accessibleName(), "TILT Channel 16 bit");
    QCOMPARE(childOf<QCheckBox>(panTilt.page, "Controller1ActiveChk").accessibleName(),
             "Controller 1 - Pan/Tilt Active");
    // Pressing the 8-bit radio button through accessibility must update the type and disable the
    // fine edit, just as a click does.
    actAccessibly(childOf<QRadioButton>(panTilt.page, "Bit8RBtn"));
    QVERIFY(panTilt.device.panTilt.eightBit);
    QVERIFY(!panTilt.enabled("PanFineEdit"));
    QCheckBox& active = childOf<QCheckBox>(panTilt.page, "ActiveChk");
    // The demo spot's pan/tilt function is active, so the action below turns it off.
    QVERIFY(accessiblyChecked(active));
    actAccessibly(active);
    QVERIFY(!panTilt.device.panTilt.active);
    QVERIFY(!accessiblyChecked(active));
  }

  void screenshotOfTheDemoSpot() {
    PanTiltPage panTilt(demoSpot());
    // A fixed size keeps the screenshot's dimensions the same on every run.
    panTilt.page.resize(640, 400);
    QVERIFY(SaveScreenshot(panTilt.page, "device-pan-tilt.png"));
  }
};

int runPanTiltFrameTests(int argc, char** argv) {
  PanTiltFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PanTiltFrameTest.moc"
