/*
 * Checks the colour, gobo and effect palette windows. Clicking a slot writes each selected
 * fixture's own wheel value for that slot, and the checked and enabled slots follow the finished
 * frame. Slot pictures come from each type's stored image bytes, and gobo pages appear only for
 * the wheels the first fixture has. A helper builds valid BMP bytes so that one slot can decode
 * while another cannot.
 */
#include <QBuffer>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/manual/fColor.h"
#include "playback/manual/fEffect.h"
#include "playback/manual/fGobo.h"

namespace {

QToolButton& slotButton(QWidget& window, const char* name) { return control<QToolButton>(window, name); }

// Encodes a 16 by 16 single-colour image as BMP in memory and returns its bytes, giving a slot
// picture that decodes.
Bytes bmpOf(Qt::GlobalColor colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(colour);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return Bytes(buffer.data().begin(), buffer.data().end());
}

}  // namespace

class PaletteFormsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Heads at 20 and 60 (wheel on 29/69, slots 0/16/32), the scanner at 1 (wheel on 6, one slot
  // at 50): slot k of each fixture's own wheel; the scanner has no second slot and keeps its value.
  void paletteClickSetsEveryFixturesOwnSlot() {
    LuDmxSpace space;
    TColorForm form(space, nullptr);
    form.update({installed(headType(), 20), installed(scannerType(), 1), installed(headType(), 60)});
    QVERIFY(form.isVisible());
    QTest::mouseClick(&slotButton(form, "ColorSlot1Btn"), Qt::LeftButton);
    QCOMPARE(valueAt(space, 6), 50);
    // Slot 2 gives both heads 16; the scanner has one slot, so the 50 it got from slot 1 stays.
    QTest::mouseClick(&slotButton(form, "ColorSlot2Btn"), Qt::LeftButton);
    QCOMPARE(valueAt(space, 29), 16);
    QCOMPARE(valueAt(space, 69), 16);
    QCOMPARE(valueAt(space, 6), 50);
    finishFrame(space);
    form.refreshNow();
    QVERIFY(slotButton(form, "ColorSlot2Btn").isChecked());
    QVERIFY(!slotButton(form, "ColorSlot1Btn").isChecked());
    // The heads' wheel has three slots, so the fourth button is disabled.
    QVERIFY(!slotButton(form, "ColorSlot4Btn").isEnabled());

    QAccessibleInterface* third = QAccessible::queryAccessibleInterface(&slotButton(form, "ColorSlot3Btn"));
    QCOMPARE(third->text(QAccessible::Name), QString("Color 3: Niebieski"));
    // Pressed through the accessibility action, slot 3 writes 32 on the first head's wheel
    // channel.
    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(valueAt(space, 29), 32);
    finishFrame(space);
    form.refreshNow();
    QVERIFY(third->state().checked);
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));
  }

  // A slot whose picture does not decode stays an empty frame, still named.
  void undecodablePictureShowsAnEmptySlot() {
    LuDmxSpace space;
    TColorForm form(space, nullptr);
    const auto type = headType();
    // These bytes begin like a BMP but stop short, so no icon decodes for slot 1, yet its
    // accessible name stays.
    type->colour1.slots[0].picture = Bytes{'B', 'M', 1, 2, 3};
    type->colour1.slots[1].picture = bmpOf(Qt::red);
    form.update({installed(type, 20)});
    QVERIFY(slotButton(form, "ColorSlot1Btn").icon().isNull());
    QVERIFY(!slotButton(form, "ColorSlot2Btn").icon().isNull());
    QCOMPARE(slotButton(form, "ColorSlot1Btn").accessibleName(), QString("Color 1: Open"));
  }

  // Only the wheels the first fixture has get a page; the tabs show while there are two.
  void goboPagesFollowTheFirstFixture() {
    LuDmxSpace space;
    TGoboForm form(space, nullptr);
    form.update({installed(headType(), 20)});
    QVERIFY(form.isVisible());
    auto& tabs = control<QTabWidget>(form, "WheelTabs");
    // A single gobo wheel gives one visible page and no tab bar.
    QVERIFY(tabs.isTabVisible(0));
    QVERIFY(!tabs.isTabVisible(1));
    QVERIFY(!tabs.tabBar()->isVisibleTo(&form));
    QTest::mouseClick(&slotButton(form, "Gobo1Slot1Btn"), Qt::LeftButton);
    QCOMPARE(valueAt(space, 35), 8);
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));

    const auto twoWheels = headType();
    // A copied second wheel with its own channel and a first slot of 99 gives the type two pages,
    // so the tab bar shows.
    twoWheels->gobo2 = twoWheels->gobo1;
    twoWheels->gobo2.wheel.channel = 30;
    twoWheels->gobo2.slots[0].value = 99;
    form.update({installed(twoWheels, 20)});
    QVERIFY(tabs.isTabVisible(1));
    QVERIFY(tabs.tabBar()->isVisibleTo(&form));
    tabs.setCurrentIndex(1);
    QTest::mouseClick(&slotButton(form, "Gobo2Slot1Btn"), Qt::LeftButton);
    QCOMPARE(valueAt(space, 48), 99);
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));

    // The effect window stays hidden for the scanner alone.
    TEffectForm effect(space, nullptr);
    effect.update({installed(scannerType(), 1)});
    QVERIFY(!effect.isVisible());
  }

};

int runPaletteFormsTests(int argc, char** argv) {
  PaletteFormsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PaletteFormsTest.moc"
