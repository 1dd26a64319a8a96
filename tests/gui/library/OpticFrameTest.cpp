/*
 * GUI tests for the optic page, which edits the four optic slots of a device type, each an
 * LuDimmer. OpticPage owns a LuDevice and a TOpticFrame bound to that device's optic member. Tests
 * drive the page with clicks and typing, then compare the whole LuOptic against one built by hand,
 * so a change that leaks into another slot also fails.
 */
#include <QCheckBox>
#include <QTest>

#include "PageTesting.h"
#include "Suites.h"
#include "library/frOptic.h"
#include "support/GuiTesting.h"

namespace {

// number must be 1 to 4; optic1 is at index 0.
LuDimmer& opticAt(LuOptic& optic, int number) {
  LuDimmer* optics[] = {&optic.optic1, &optic.optic2, &optic.optic3, &optic.optic4};
  return *optics[number - 1];
}

// The page goes first, while the type it edits is still there.
struct OpticPage {
  // The default type is a value-initialised LuDevice, so every slot starts at LuDimmer's defaults.
  explicit OpticPage(LuDevice type = {}) : device(std::move(type)) {}

  LuDevice device;
  TOpticFrame page{device.optic, nullptr};
};

}  // namespace

class OpticFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void eachGroupEditsItsOwnOptic_data() {
    QTest::addColumn<int>("number");
    for (int number = 1; number <= 4; ++number) QTest::addRow("Optic %d", number) << number;
  }

  void eachGroupEditsItsOwnOptic() {
    QFETCH(int, number);
    OpticPage optic;
    QVERIFY(showActive(optic.page));
    const QString prefix = QStringLiteral("Optic%1").arg(number);
    QTest::mouseClick(&childOf<QCheckBox>(optic.page, prefix + "ActiveChk"), Qt::LeftButton);
    QTest::mouseClick(&childOf<QCheckBox>(optic.page, prefix + "InvertChk"), Qt::LeftButton);
    // Channels 11 to 14 give each data row its own value.
    typeInto(optic.page, prefix + "ChannelEdit", QString::number(10 + number));
    // A minimum of 300 is rejected: the expected dimmer keeps the default min and the edit shows
    // 0.
    typeInto(optic.page, prefix + "MinEdit", "300");
    // This edit is finished with Enter instead of Tab, and the max of 90 must still be taken.
    typeInto(optic.page, prefix + "MaxEdit", "90", Finish::Enter);
    typeInto(optic.page, prefix + "NameEdit", "Frost");

    LuDimmer expected;
    expected.active = true;
    expected.invert = true;
    expected.channel = 10 + number;
    expected.max = 90;
    expected.name = "Frost";
    LuOptic changed;
    // Only the chosen slot differs from a default LuOptic, so the comparison also proves the other
    // three slots were untouched.
    opticAt(changed, number) = expected;
    QCOMPARE(optic.device.optic, changed);
    QCOMPARE(childOf<QLineEdit>(optic.page, prefix + "MinEdit").text(), "0");
  }

  void showsTheTypeWhenRefreshed() {
    OpticPage optic;
    optic.device.optic.optic3.active = true;
    optic.device.optic.optic3.channel = 42;
    optic.device.optic.optic3.name = "Iris";
    // The fields were changed directly on the type, so refreshFromType is what brings them into
    // the widgets.
    optic.page.refreshFromType();
    QVERIFY(childOf<QCheckBox>(optic.page, "Optic3ActiveChk").isChecked());
    QCOMPARE(childOf<QLineEdit>(optic.page, "Optic3ChannelEdit").text(), "42");
    QCOMPARE(childOf<QLineEdit>(optic.page, "Optic3NameEdit").text(), "Iris");
    QVERIFY(childOf<QLineEdit>(optic.page, "Optic3NameEdit").isEnabled());
    // Slot 4 stays inactive, so its name edit must be disabled.
    QVERIFY(!childOf<QLineEdit>(optic.page, "Optic4NameEdit").isEnabled());
  }

  void readersFindEveryControl() {
    OpticPage optic(demoSpot());
    QVERIFY2(accessibilityProblems(optic.page).isEmpty(), qPrintable(accessibilityProblems(optic.page).join("; ")));
    QCheckBox& zoom = childOf<QCheckBox>(optic.page, "Optic2ActiveChk");
    QCOMPARE(zoom.accessibleName(), "Optic 2 Active");
    QCOMPARE(childOf<QLineEdit>(optic.page, "Optic4ChannelEdit").accessibleName(), "Optic 4 Channel");
    // The demo spot has optic 2 active, so the accessibility action below turns it off.
    QVERIFY(accessiblyChecked(zoom));
    actAccessibly(zoom);
    QVERIFY(!optic.device.optic.optic2.active);
    QVERIFY(!accessiblyChecked(zoom));
  }

  void screenshotOfTheDemoSpot() {
    OpticPage optic(demoSpot());
    // A fixed size keeps the screenshot's dimensions the same on every run.
    optic.page.resize(640, 400);
    QVERIFY(SaveScreenshot(optic.page, "device-optic.png"));
  }
};

int runOpticFrameTests(int argc, char** argv) {
  OpticFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "OpticFrameTest.moc"
