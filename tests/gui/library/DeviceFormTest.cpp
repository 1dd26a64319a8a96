/*
 * Tests TDeviceForm, the device-type editor whose PagesTree switches a PagePanel stack of eleven
 * pages. showPage writes the page being left back into the type and reloads the page being shown
 * from it. OK also writes the visible page back and refuses a type with no channel. Tests cover
 * page order and switching, that write-back and reload, OK, Cancel and Escape, accessibility and
 * screenshots.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "library/LibraryCommands.h"
#include "library/fDevice.h"
#include "library/frDevicePage.h"
#include "support/GuiTesting.h"
#include "support/SampleData.h"

namespace {

QTreeWidget& treeOf(TDeviceForm& editor) { return childOf<QTreeWidget>(editor, "PagesTree"); }

QWidget* shownPage(TDeviceForm& editor) { return childOf<QStackedWidget>(editor, "PagePanel").currentWidget(); }

}  // namespace

class DeviceFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Tree items map to stack pages in order, so item 10 shows DimmersPage. The title comes from the
  // type's name.
  void showsTheElevenPagesInOrderUnderTheTypesName() {
    LuDevice spot = demoSpot();
    TDeviceForm editor(spot, nullptr);
    QCOMPARE(editor.windowTitle(), "Spot 575 16-bit");
    QStringList nodes;
    for (int i = 0; i < treeOf(editor).topLevelItemCount(); ++i) nodes << treeOf(editor).topLevelItem(i)->text(0);
    QCOMPARE(nodes, (QStringList{"General", "Light", "Pan/Tilt", "Color 1", "Color 2", "Gobo 1", "Gobo 2", "Effect 1",
                                 "Effect 2", "Optic", "Dimmers"}));
    QCOMPARE(shownPage(editor)->objectName(), "GeneralPage");
    treeOf(editor).setCurrentItem(treeOf(editor).topLevelItem(10));
    QCOMPARE(shownPage(editor)->objectName(), "DimmersPage");
  }

  // Leaving page 0 writes NameEdit into the type. A change made to the type directly is not picked
  // up while another page is shown; the shutter field takes 12 only once page 1 is shown again.
  // The colour 1 checks then show that passing through pages 3 and 4 keeps the changed value.
  void choosingAPageRefreshesItAndLeavesTheOneBefore() {
    LuDevice spot = demoSpot();
    TDeviceForm editor(spot, nullptr);
    childOf<QLineEdit>(editor, "NameEdit").setText("Renamed");
    editor.showPage(1);
    QCOMPARE(spot.name, "Renamed");

    spot.shutter.channel = 12;
    editor.showPage(0);
    QCOMPARE(childOf<QLineEdit>(editor, "ShutterChannelEdit").text(), "13");
    editor.showPage(1);
    QCOMPARE(childOf<QLineEdit>(editor, "ShutterChannelEdit").text(), "12");

    spot.colour1.slots[0].value = 200;
    editor.showPage(3);
    editor.showPage(4);
    QCOMPARE(spot.colour1.slots.back().value, 200);
    QCOMPARE(spot.colour1.slots.back().name, "Open");
  }

  // A type whose only function is the shutter on channel 3 counts 3 channels and is accepted.
  void aTypeWhoseOnlyFunctionIsTheShutterOnChannel3IsAccepted() {
    LuDevice type = LuLibraryCommands::newDevice("Shutter only");
    TDeviceForm editor(type, nullptr);
    QVERIFY(showActive(editor));
    MakeShutterOnlyOnChannel3(editor);
    Click(editor, "OkBtn");
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(type.channelCount(), 3);
    QVERIFY(type.shutter.active);
  }

  // The refusal is modal, so AnswerModal is set up before the click. The editor stays open with
  // result 0.
  void anEmptyTypeIsRefusedAndTheEditorStaysOpen() {
    LuDevice type = LuLibraryCommands::newDevice("Empty");
    type.reset.active = true;  // active but holding nothing: still no channel
    TDeviceForm editor(type, nullptr);
    QVERIFY(showActive(editor));
    const auto refusal = AnswerModal("YesOkBtn");
    Click(editor, "OkBtn");
    QVERIFY(refusal->answered);
    QVERIFY(refusal->texts.contains("Device is empty!!!\nno function defined."));
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.result(), 0);
  }

  // No page switch happens before OK, so OK itself must take the name still in the field.
  void okTakesWhatTheShownPageStillHolds() {
    LuDevice type = dimmerPack("Pack", 4);
    TDeviceForm editor(type, nullptr);
    QVERIFY(showActive(editor));
    auto& name = childOf<QLineEdit>(editor, "NameEdit");
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, "Pack 4");
    Click(editor, "OkBtn");
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(type.name, "Pack 4");
  }

  void cancelAndEscapeCloseWithoutAResult() {
    LuDevice type = dimmerPack("Pack", 4);
    TDeviceForm editor(type, nullptr);
    QVERIFY(showActive(editor));
    Click(editor, "CancelBtn");
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(QDialog::Rejected));

    TDeviceForm again(type, nullptr);
    WhenModalShows([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    QCOMPARE(again.exec(), int(QDialog::Rejected));
  }

  // The editor is enlarged to at least 780×540 for readable screenshots. Each page is shown in
  // turn and checked for accessibility problems. The file names use a two-digit page number, as in
  // device-editor-01-GeneralPage.png.
  void everyPageOfTheSpotIsReadableAndPictured() {
    LuDevice spot = demoSpot();
    TDeviceForm editor(spot, nullptr);
    editor.resize(editor.sizeHint().expandedTo(QSize(780, 540)));
    QVERIFY(showActive(editor));
    QStringList names;
    for (const char* control : {"PagesTree", "OkBtn", "CancelBtn"})
      names << QAccessible::queryAccessibleInterface(&childOf<QWidget>(editor, control))->text(QAccessible::Name);
    QCOMPARE(names, (QStringList{"Pages", "OK", "Cancel"}));
    for (std::size_t i = 0; i < TDeviceForm::kPageCount; ++i) {
      editor.showPage(i);
      QWidget& page = *shownPage(editor);
      const QStringList problems = accessibilityProblems(page);
      QVERIFY2(problems.isEmpty(), qPrintable(page.objectName() + ": " + problems.join("; ")));
      SaveScreenshot(editor,
                     QStringLiteral("device-editor-%1-%2.png").arg(i + 1, 2, 10, QChar('0')).arg(page.objectName()));
    }
  }
};

// Runs every slot of the suite with the given arguments and returns QTest's exit status.
int runDeviceFormTests(int argc, char** argv) {
  DeviceFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DeviceFormTest.moc"
