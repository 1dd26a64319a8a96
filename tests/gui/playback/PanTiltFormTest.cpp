#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "controls/PTrackPad.h"
#include "playback/manual/fPanTilt.h"

namespace {

// A 16-bit value as the pad leaves it on a coarse and fine pair.
int value16(LuDmxSpace& space, std::int32_t coarse) { return valueAt(space, coarse) * 256 + valueAt(space, coarse + 1); }

TPTrackPad& pad(QWidget& window) { return control<TPTrackPad>(window, "PanTiltPad"); }

// The pad's pan (0) or tilt (1) slider as a screen reader finds it.
QAccessibleValueInterface* padAxis(QWidget& window, int axis) {
  QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&pad(window));
  if (!group || group->childCount() != 2) return nullptr;
  QAccessibleInterface* slider = group->child(axis);
  return slider && slider->role() == QAccessible::Slider ? slider->valueInterface() : nullptr;
}

LuGenerator generatorIn(LuDmxSpace& space, std::int32_t channel) {
  auto state = space.lock();
  return state->editSequence->scenes.at(static_cast<std::size_t>(state->editScene)).GeneratorOf(channel);
}

}  // namespace

class PanTiltFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // An 8-bit scanner (pan 0, tilt 1) moves by one 8-bit step down and right (+511) but less than
  // one up and left (-255); the resolution buttons do nothing for it.
  void eightBitArrowsMoveByTheFixedSteps() {
    LuDmxSpace space;
    LuGenList presets;
    TPanTiltForm form(space, presets, nullptr);
    form.update({installed(scannerType(), 1)});
    QVERIFY(form.isVisible());
    click(form, "CenterBtn");
    QCOMPARE(valueAt(space, 0), 0x7F);
    click(form, "DownBtn");
    QCOMPARE(pad(form).PositionY(), 0x7FFF + 511);
    QCOMPARE(valueAt(space, 1), (0x7FFF + 511) >> 8);
    click(form, "UpBtn");
    QCOMPARE(pad(form).PositionY(), 0x7FFF + 256);
    QCOMPARE(valueAt(space, 1), (0x7FFF + 256) >> 8);
    click(form, "LeftBtn");
    QCOMPARE(pad(form).PositionX(), 0x7FFF - 255);
    QCOMPARE(valueAt(space, 0), (0x7FFF - 255) >> 8);
    click(form, "RightBtn");
    QCOMPARE(pad(form).PositionX(), 0x7FFF + 256);
    QVERIFY(!button(form, "Res1Btn").isEnabled());
    QCOMPARE(pad(form).MouseStepX(), 256);
  }

  // On a 16-bit head (pan 19/20, tilt 21/22) the pad writes coarse and fine; pressing takes the
  // pointer's place, dragging moves by the chosen resolution per pixel.
  void sixteenBitPadDragWritesCoarseAndFine() {
    LuDmxSpace space;
    LuGenList presets;
    TPanTiltForm form(space, presets, nullptr);
    form.update({installed(headType(), 20)});
    click(form, "Res16Btn");
    QCOMPARE(pad(form).MouseStepX(), 16);
    TPTrackPad& knob = pad(form);
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(64, 192));
    const int pressedX = knob.PositionX();
    QVERIFY(pressedX > 10000 && pressedX < 20000);
    QTest::mouseMove(&knob, QPoint(74, 182));
    QTest::mouseRelease(&knob, Qt::LeftButton, {}, knob.knobCentre(knob.PositionX(), knob.PositionY()));
    QCOMPARE(knob.PositionX(), pressedX + 160);
    QCOMPARE(value16(space, 19), knob.PositionX());
    QCOMPARE(value16(space, 21), knob.PositionY());
    QVERIFY(value16(space, 21) > 40000);
  }

  // Each fixture's own flags: an inverted pan receives 65535 - X, a swapped head gets X on its
  // tilt channels. Set through the pad's accessible sliders.
  void invertAndSwapApplyPerFixture() {
    LuDmxSpace space;
    LuGenList presets;
    TPanTiltForm form(space, presets, nullptr);
    form.update({installed(headType(), 20, {.panInvert = true}), installed(headType(), 60, {.swap = true})});
    QAccessibleValueInterface* pan = padAxis(form, 0);
    QAccessibleValueInterface* tilt = padAxis(form, 1);
    QVERIFY(pan && tilt);
    QCOMPARE(tilt->maximumValue().toInt(), 65535);
    pan->setCurrentValue(1000);
    tilt->setCurrentValue(2000);
    QCOMPARE(pan->currentValue().toInt(), 1000);
    QCOMPARE(value16(space, 19), 65535 - 1000);
    QCOMPARE(value16(space, 21), 2000);
    QCOMPARE(value16(space, 61), 1000);
    QCOMPARE(value16(space, 59), 2000);
  }

  // "Auto" shows the held pad and, released, hands back coarse and fine of every fixture.
  void autoReleasesCoarseAndFine() {
    LuDmxSpace space;
    LuGenList presets;
    TPanTiltForm form(space, presets, nullptr);
    form.update({installed(headType(), 20), installed(scannerType(), 1)});
    click(form, "CenterBtn");
    form.refreshNow();
    QVERIFY(button(form, "AutoBtn").isChecked());
    for (const int channel : {19, 20, 21, 22, 0, 1}) QVERIFY(heldAt(space, channel));
    click(form, "AutoBtn");
    for (const int channel : {19, 20, 21, 22, 0, 1}) QVERIFY2(!heldAt(space, channel), qPrintable(QString::number(channel)));
    QVERIFY(!button(form, "AutoBtn").isChecked());
    click(form, "AutoBtn");
    QVERIFY(heldAt(space, 20));
  }

  // Four heads recorded in the scene under edit: the default step spreads them a quarter apart.
  void splitEffectSpreadsFourFixtures() {
    LuDmxSpace space;
    startEditing(space, 1);
    LuGenList presets;
    TPanTiltForm form(space, presets, nullptr);
    FixtureSelection four;
    for (const std::int32_t start : {1, 30, 60, 90}) four.push_back(installed(headType(), start));
    form.update(four);
    click(form, "CenterBtn");
    int shownStep = -1;
    WhenModalShows([&](QWidget& dialog) {
      shownStep = dialog.findChild<QSpinBox*>("StepEdit")->value();
      QTest::mouseClick(dialog.findChild<QPushButton*>("ApplyBtn"), Qt::LeftButton);
    });
    click(form, "SplitBtn");
    QCOMPARE(shownStep, 90);
    const int expected[] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) {
      const std::int32_t pan = four[static_cast<std::size_t>(i)]->start - 1;
      QCOMPARE(generatorIn(space, pan).phaseModifier, expected[i]);
      QCOMPARE(generatorIn(space, pan + 2).phaseModifier, expected[i]);
    }
  }

  // The generator group works on the scene under edit: "Load" applies the chosen preset, "OFF"
  // and "ON" switch both axes, the master bars change both.
  void generatorGroupActsOnTheRecordedFixture() {
    LuDmxSpace space;
    startEditing(space, 1);
    LuGenList presets;
    LuGenerator wide;
    wide.amplitude = 40;
    presets.Add(LuPanTiltGen{"Line", {}, {}});
    presets.Add(LuPanTiltGen{"Circle", wide, wide});
    TPanTiltForm form(space, presets, nullptr);
    form.update({installed(headType(), 20)});
    click(form, "CenterBtn");
    control<QComboBox>(form, "PresetCombo").setCurrentIndex(1);
    click(form, "LoadBtn");
    QVERIFY(generatorIn(space, 19).enabled);
    QCOMPARE(generatorIn(space, 21).amplitude, 40);
    click(form, "GenOffBtn");
    QVERIFY(!generatorIn(space, 19).enabled);
    QVERIFY(!generatorIn(space, 21).enabled);
    click(form, "GenOnBtn");
    QVERIFY(generatorIn(space, 21).enabled);
    bar(form, "AmplitudeTBar").setPosition(30);
    QCOMPARE(generatorIn(space, 19).amplitudePercent, 30);
    QCOMPARE(generatorIn(space, 21).amplitudePercent, 30);
    form.refreshNow();
    QCOMPARE(bar(form, "AmplitudeTBar").Position(), 30);

    // The generator editor follows: "Properties" asks for it, closing the window sends it away.
    QSignalSpy properties(&form, &TPanTiltForm::propertiesClicked);
    QSignalSpy hidden(&form, &TPanTiltForm::hidden);
    click(form, "PropertiesBtn");
    QCOMPARE(properties.count(), 1);
    form.close();
    QCOMPARE(hidden.count(), 1);
  }

  // Escape leaves the phases as they were.
  void splitEffectEscapeChangesNothing() {
    LuDmxSpace space;
    startEditing(space, 1);
    LuGenList presets;
    TPanTiltForm form(space, presets, nullptr);
    const FixtureSelection two{installed(headType(), 1), installed(headType(), 30)};
    form.update(two);
    click(form, "CenterBtn");
    WhenModalShows([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    click(form, "SplitBtn");
    QCOMPARE(generatorIn(space, 29).phaseModifier, 0);
  }

  void everyControlIsNamedOnce() {
    LuDmxSpace space;
    LuGenList presets;
    presets.Add(LuPanTiltGen{"Circle", {}, {}});
    TPanTiltForm form(space, presets, nullptr);
    form.update({installed(headType(), 20)});
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));
    QAccessibleInterface* padGroup = QAccessible::queryAccessibleInterface(&pad(form));
    QCOMPARE(padGroup->child(0)->text(QAccessible::Name), QString("Pan"));
    QCOMPARE(padGroup->child(1)->text(QAccessible::Name), QString("Tilt"));
    QAccessibleInterface* autoBtn = QAccessible::queryAccessibleInterface(&button(form, "AutoBtn"));
    QVERIFY(!autoBtn->state().checked);
    autoBtn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(heldAt(space, 19));
    QVERIFY(autoBtn->state().checked);
  }

};

int runPanTiltFormTests(int argc, char** argv) {
  PanTiltFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "PanTiltFormTest.moc"
