/*
 * Checks the colour mixer window on a selection that mixes an RGB scanner and a CMY head. The bars
 * write the first fixture's mode as it is and the complement to the other mode, and the colour
 * dialog sets both. Selection order decides which mode the bars show, so one test runs twice
 * through its data table.
 */
#include <QColorDialog>
#include <QLabel>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fMixerColor.h"

// The scanner at 1 mixes RGB on 3-5; the heads at 20 mix CMY on 31-33.
class MixerColorFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void barsShowTheFirstFixturesModeAndTheOtherGetsTheComplement_data() {
    QTest::addColumn<bool>("rgbFirst");
    QTest::addColumn<int>("rgbValue");
    QTest::addColumn<int>("cmyValue");
    // Bar at 200: the RGB channel gets 200 when the scanner is first, and 255 - 200 = 55 when the
    // head is first, while the head's CMY channel takes the other value.
    QTest::newRow("RGB first") << true << 200 << 55;
    QTest::newRow("CMY first") << false << 55 << 200;
  }
  void barsShowTheFirstFixturesModeAndTheOtherGetsTheComplement() {
    QFETCH(bool, rgbFirst);
    QFETCH(int, rgbValue);
    QFETCH(int, cmyValue);
    LuDmxSpace space;
    TMixerColorForm form(space, nullptr);
    const auto scanner = installed(scannerType(), 1);
    const auto head = installed(headType(), 20);
    form.update(rgbFirst ? FixtureSelection{scanner, head} : FixtureSelection{head, scanner});
    QVERIFY(form.isVisible());
    bar(form, "Colour1TBar").setPosition(200);
    QCOMPARE(valueAt(space, 3), rgbValue);
    QCOMPARE(valueAt(space, 31), cmyValue);
    form.refreshNow();
    QVERIFY(button(form, "Colour1Btn").isChecked());
    // The checked bar button releases the first colour channel of both fixtures.
    click(form, "Colour1Btn");
    QVERIFY(!heldAt(space, 3));
    QVERIFY(!heldAt(space, 31));
  }

  // The dialog's colour goes as it is to RGB fixtures and complemented to CMY ones; the swatch
  // shows what the first fixture outputs.
  void colourDialogSetsBothModes() {
    LuDmxSpace space;
    TMixerColorForm form(space, nullptr);
    form.update({installed(scannerType(), 1), installed(headType(), 20)});
    bool asked = false;
    // The dialog is modal, so its handler is registered before the click that opens it; it picks a
    // colour and accepts.
    WhenModalShows([&](QWidget& window) {
      auto* dialog = qobject_cast<QColorDialog*>(&window);
      asked = dialog && dialog->objectName() == "ColorDlg";
      if (!dialog) return;
      dialog->setCurrentColor(QColor(10, 20, 30));
      dialog->accept();
    });
    click(form, "ColorDlgBtn");
    QVERIFY(asked);
    QCOMPARE(valueAt(space, 3), 10);
    QCOMPARE(valueAt(space, 4), 20);
    QCOMPARE(valueAt(space, 5), 30);
    // Each CMY part is 255 minus the RGB part: 255 - 10 = 245, 255 - 20 = 235, 255 - 30 = 225.
    QCOMPARE(valueAt(space, 31), 245);
    QCOMPARE(valueAt(space, 32), 235);
    QCOMPARE(valueAt(space, 33), 225);
    finishFrame(space);
    form.refreshNow();
    // The swatch's accessible description is the colour name of the first fixture's output.
    QCOMPARE(control<QLabel>(form, "SwatchPanel").accessibleDescription(), QColor(10, 20, 30).name());
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));
  }

};

int runMixerColorFormTests(int argc, char** argv) {
  MixerColorFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MixerColorFormTest.moc"
