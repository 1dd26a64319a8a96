/*
 * Exercises the dimmer group widget by building a TDimmerGroup bound to a sample LuDimmer, driving
 * its controls by object name and checking both the dimmer's fields and what the controls show.
 * Object names join the group's prefix, the field and the control kind, e.g. "Strobe" + "Channel"
 * + "Edit", while accessible names join the caption with the field's label. A data-driven test
 * covers which typed numbers are taken and which are put back to the dimmer's earlier value. The
 * other tests cover name entry, check boxes, enabling, refresh, field order, read-only "Shown"
 * fields, Enter inside a dialog and accessibility. runDimmerGroupTests runs the suite through
 * QTest::qExec.
 */
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "PageTesting.h"
#include "Suites.h"
#include "library/FunctionEdits.h"
#include "library/frDimmerGroup.h"
#include "support/GuiTesting.h"

namespace {

using enum DimmerField;

// Channel 5, min 10, max 200 and off 7 are the values the refused rows expect to find unchanged,
// e.g. typing "0" into the channel edit leaves 5.
LuDimmer sampleDimmer() {
  LuDimmer dimmer;
  dimmer.active = true;
  dimmer.channel = 5;
  dimmer.min = 10;
  dimmer.max = 200;
  dimmer.offValue = 7;
  dimmer.name = "Dimmer";
  return dimmer;
}

// A strobe binding serves the plain groups too; the host goes first, while the binding lives.
struct GroupRig {
  // With strobe the binding is passed as a LuStrobeEdit under caption and prefix "Strobe".
  // Otherwise the same object is passed as LuDimmerEdit under caption "Intensivity" and prefix
  // "Intensity", so object names start "Intensity" but accessible names start "Intensivity".
  explicit GroupRig(const std::vector<DimmerField>& fields, bool strobe = false) {
    // The layout and the group are both parented to host, so deleting host deletes the group as
    // well.
    auto* layout = new QVBoxLayout(&host);
    group = strobe ? new TDimmerGroup("Strobe", "Strobe", fields, binding, dimmer, &host)
                   : new TDimmerGroup("Intensivity", "Intensity", fields, static_cast<LuDimmerEdit&>(binding), dimmer,
                                      &host);
    layout->addWidget(group);
  }

  QLineEdit& edit(const QString& name) { return childOf<QLineEdit>(host, name); }
  QCheckBox& box(const QString& name) { return childOf<QCheckBox>(host, name); }

  // Declared before binding because binding is built from it and members are initialised in
  // declaration order.
  LuDimmer dimmer = sampleDimmer();
  LuStrobeEdit binding{dimmer};
  QWidget host;
  // Owned by host, so the pointer is valid only while host exists.
  TDimmerGroup* group;
};

// The two lists differ only in the last field: kIntensity has a Name edit and kStrobe an Off edit.
const std::vector<DimmerField> kIntensity = {Active, Invert, Ch, Min, Max, Name};
const std::vector<DimmerField> kStrobe = {Active, Invert, Ch, Min, Max, Off};

// Any field name not matched here, which in the data rows means "Off", falls through to offValue.
int fieldOf(const LuDimmer& dimmer, const QString& field) {
  if (field == "Channel") return dimmer.channel;
  if (field == "Min") return dimmer.min;
  if (field == "Max") return dimmer.max;
  return dimmer.offValue;
}

// The object names of the group's controls in the order its row shows them.
QStringList rowOrder(TDimmerGroup& group) {
  // Layout items that are not widgets, and widgets with no object name, are skipped, so only the
  // named controls are listed.
  QStringList names;
  for (int i = 0; i < group.layout()->count(); ++i)
    if (QWidget* widget = group.layout()->itemAt(i)->widget(); widget != nullptr && !widget->objectName().isEmpty())
      names << widget->objectName();
  return names;
}

}  // namespace

class DimmerGroupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives the field used to build the edit's name, the typed text, whether Enter or Tab
  // ends the typing, and the value expected both in the dimmer and in the edit afterwards. The
  // rows accept channels 1 to 256 and min, max and off values 0 to 255, with blanks trimmed;
  // fractions, text and empty input are refused.
  void typedValuesAreTakenOrPutBack_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("expected");
    const auto row = [](const char* name, const char* field, const char* typed, bool enter, int expected) {
      QTest::newRow(name) << QString(field) << QString(typed) << enter << expected;
    };
    row("channel by Enter", "Channel", "12", true, 12);
    row("last channel with blanks", "Channel", " 256 ", false, 256);
    row("channel 0", "Channel", "0", false, 5);
    row("channel 257", "Channel", "257", true, 5);
    row("channel not a number", "Channel", "abc", false, 5);
    row("channel emptied", "Channel", "", false, 5);
    row("min 0", "Min", "0", false, 0);
    row("min 255", "Min", "255", true, 255);
    row("min negative", "Min", "-1", false, 10);
    row("max 256", "Max", "256", false, 200);
    row("max fraction", "Max", "12.5", true, 200);
    row("max 128", "Max", "128", false, 128);
    row("off 5", "Off", "5", true, 5);
    row("off too big", "Off", "999", false, 7);
  }

  void typedValuesAreTakenOrPutBack() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(int, expected);
    // The strobe rig is used for every row because only kStrobe has an Off edit.
    GroupRig rig(kStrobe, true);
    QVERIFY(showActive(rig.host));
    QLineEdit& edit = rig.edit("Strobe" + field + "Edit");
    typeInto(edit, typed, enter ? Finish::Enter : Finish::Tab);
    QCOMPARE(fieldOf(rig.dimmer, field), expected);
    // A refused entry must also be put back on screen: typing "257" into the channel leaves the
    // edit showing "5".
    QCOMPARE(edit.text(), QString::number(expected));
  }

  // The name is stored exactly as typed, with leading blanks and non-ASCII characters, and an
  // empty name is accepted, unlike an empty number.
  void nameIsTakenAsTyped() {
    GroupRig rig(kIntensity);
    QVERIFY(showActive(rig.host));
    typeInto(rig.edit("IntensityNameEdit"), "  Zoom ✓ 2", Finish::Tab);
    QCOMPARE(rig.dimmer.name, std::string("  Zoom ✓ 2"));
    typeInto(rig.edit("IntensityNameEdit"), "", Finish::Enter);
    QCOMPARE(rig.dimmer.name, std::string());
  }

  void checkBoxesSetTheDimmer() {
    GroupRig rig(kIntensity);
    QTest::mouseClick(&rig.box("IntensityInvertChk"), Qt::LeftButton);
    QVERIFY(rig.dimmer.invert);
    QTest::mouseClick(&rig.box("IntensityActiveChk"), Qt::LeftButton);
    QVERIFY(!rig.dimmer.active);
  }

  // The Invert check box counts as one of the edits, but the Active check box does not. Unticking
  // Active disables all five of them, while Active itself stays enabled so it can be ticked again.
  void editsAreUsableOnlyWhileActiveAndItsCheckBoxIs() {
    GroupRig rig(kIntensity);
    const QStringList edits = {"IntensityInvertChk", "IntensityChannelEdit", "IntensityMinEdit", "IntensityMaxEdit",
                               "IntensityNameEdit"};
    const auto usable = [&] {
      QStringList enabled;
      for (const QString& name : edits)
        if (childOf<QWidget>(rig.host, name).isEnabled()) enabled << name;
      return enabled;
    };
    QCOMPARE(usable(), edits);
    QTest::mouseClick(&rig.box("IntensityActiveChk"), Qt::LeftButton);
    QCOMPARE(usable(), QStringList());
    QVERIFY(rig.box("IntensityActiveChk").isEnabled());

    // Changing the dimmer and the binding directly does not update the widgets, so refresh() is
    // needed to apply them.
    rig.dimmer.active = true;
    rig.binding.checkBoxEnabled = false;
    rig.group->refresh();
    // Once checkBoxEnabled is false, Active is disabled and the edits stay disabled even though
    // the dimmer is active, so both conditions are needed.
    QVERIFY(!rig.box("IntensityActiveChk").isEnabled());
    QCOMPARE(usable(), QStringList());
  }

  void refreshShowsTheDimmer() {
    GroupRig rig(kStrobe, true);
    // After a reset to defaults, the Max edit shows 255 and Active is unticked; these are the
    // values a default LuDimmer holds.
    rig.dimmer = {};
    rig.dimmer.channel = 99;
    rig.dimmer.offValue = 3;
    rig.dimmer.invert = true;
    rig.group->refresh();
    QCOMPARE(rig.edit("StrobeChannelEdit").text(), "99");
    QCOMPARE(rig.edit("StrobeMaxEdit").text(), "255");
    QCOMPARE(rig.edit("StrobeOffEdit").text(), "3");
    QVERIFY(rig.box("StrobeInvertChk").isChecked());
    QVERIFY(!rig.box("StrobeActiveChk").isChecked());
  }

  // The row follows the order of the field list given. Ch gives the label "Ch." and Channel gives
  // "Channel", and a field left out of the list, such as Off here, gets no control at all.
  void showsTheFieldsAskedInTheirOrder() {
    GroupRig strobe(kStrobe, true);
    QCOMPARE(rowOrder(*strobe.group), (QStringList{"StrobeActiveChk", "StrobeInvertChk", "StrobeChannelEdit",
                                                   "StrobeMinEdit", "StrobeMaxEdit", "StrobeOffEdit"}));
    QCOMPARE(strobe.edit("StrobeChannelEdit").accessibleName(), "Strobe Ch.");

    GroupRig wheel({Name, Channel, Min, Max, Invert});
    QCOMPARE(rowOrder(*wheel.group), (QStringList{"IntensityNameEdit", "IntensityChannelEdit", "IntensityMinEdit",
                                                  "IntensityMaxEdit", "IntensityInvertChk"}));
    QCOMPARE(wheel.edit("IntensityChannelEdit").accessibleName(), "Intensivity Channel");

    GroupRig plain({Active, Ch, Min, Max, Off});
    QVERIFY(plain.host.findChild<QLineEdit*>("IntensityOffEdit") == nullptr);
  }

  // ActiveShown and NameShown show the dimmer's state without letting it be edited: the box is
  // ticked because the sample is active but disabled, and the name is read-only, while Channel
  // stays editable.
  void shownFieldsFollowTheOwner() {
    GroupRig rig({ActiveShown, Channel, NameShown});
    QVERIFY(rig.box("IntensityActiveChk").isChecked());
    QVERIFY(!rig.box("IntensityActiveChk").isEnabled());
    QVERIFY(rig.edit("IntensityNameEdit").isReadOnly());
    QVERIFY(rig.edit("IntensityChannelEdit").isEnabled());
  }

  // The dialog's OK button is its default, so Enter could accept the dialog. The test checks that
  // Enter only commits the min value: the dialog stays open and result() is still 0, the value
  // QDialog holds when it has not been accepted.
  void enterTakesTheValueWithoutClosingTheWindow() {
    LuDimmer dimmer = sampleDimmer();
    LuDimmerEdit edit(dimmer);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new TDimmerGroup("Optic 1", "Optic1", kDimmerGroupFields, edit, dimmer, &dialog));
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QVERIFY(showActive(dialog));
    typeInto(dialog, "Optic1MinEdit", "33", Finish::Enter);
    QCOMPARE(dimmer.min, 33);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
  }

  void readersFindEveryControlByGroupAndCaption() {
    GroupRig rig(kIntensity);
    QVERIFY2(accessibilityProblems(rig.host).isEmpty(), qPrintable(accessibilityProblems(rig.host).join("; ")));
    QCOMPARE(rig.box("IntensityActiveChk").accessibleName(), "Intensivity Active");
    QCOMPARE(rig.edit("IntensityMinEdit").accessibleName(), "Intensivity Min");
    QVERIFY(accessiblyChecked(rig.box("IntensityActiveChk")));
    // Toggling through the accessibility action must reach the dimmer just as a mouse click does,
    // and it disables the edits too.
    actAccessibly(rig.box("IntensityActiveChk"));
    QVERIFY(!rig.dimmer.active);
    QVERIFY(!accessiblyChecked(rig.box("IntensityActiveChk")));
    QVERIFY(!rig.edit("IntensityChannelEdit").isEnabled());
    SaveScreenshot(rig.host, "dimmer-group.png");
  }
};

int runDimmerGroupTests(int argc, char** argv) {
  DimmerGroupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DimmerGroupTest.moc"
