/*
 * GUI tests for importing a QLC+ fixture definition, covering the mode-choice dialog on its own
 * and the whole import path through the library window. TQxfModeForm takes a parsed definition and
 * a file name, lists each mode with its channel count, and shows a per-channel report for the
 * current mode; once accepted it yields the imported type. In the library window, ImportBtn opens
 * a file dialog, then the mode dialog, then the device editor. The tests set up an answer for each
 * before the click.
 */
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "common/FileBytes.h"
#include "library/fDevice.h"
#include "library/fLibrary.h"
#include "library/fQxfMode.h"
#include "support/DialogTesting.h"
#include "support/GuiTesting.h"
#include "support/QxfSamples.h"
#include "support/TestFiles.h"

namespace {

// The sample texts are parsed up front, so each form is handed a ready definition.
QxfDefinition definitionOf(const std::string& text) { return parseQxf(text).value(); }

QListWidget& modesOf(QWidget& form) { return childOf<QListWidget>(form, "ModesList"); }
QString reportOf(QWidget& form) { return childOf<QPlainTextEdit>(form, "ReportMemo").toPlainText(); }

QStringList itemsOf(const QListWidget& list) {
  QStringList items;
  for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
  return items;
}

// The moving head with a third mode no type can hold.
std::string spotWithALongMode() {
  // 300 Dimmer channels, numbered 0 to 299, are inserted as a third mode just before the closing
  // FixtureDefinition tag, which takes the mode past the 256-channel limit the form reports.
  std::string text = kQxfMovingHead;
  std::string mode = " <Mode Name=\"Pixels\">\n";
  for (int i = 0; i < 300; ++i) mode += "  <Channel Number=\"" + std::to_string(i) + "\">Dimmer</Channel>\n";
  return text.insert(text.find("</FixtureDefinition>"), mode + " </Mode>\n");
}

struct ImportRig {
  LuLibrary library;
  TempDir fixtures;
  // library and fixtures are declared before form, so both exist when the form is built; the
  // callback returns 0 for every id.
  TLibraryForm form{library, [](std::int32_t) { return std::size_t{0}; }, fixtures.path(), nullptr};
};

}  // namespace

class QxfModeFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void listsTheModesAndReportsTheLargestFirst() {
    TQxfModeForm form(definitionOf(kQxfMovingHead), "spot.qxf", nullptr);
    QCOMPARE(form.windowTitle(), "Import fixture definition");
    QCOMPARE(itemsOf(modesOf(form)), (QStringList{"Standard (10 channels)", "Extended (20 channels)"}));
    // The last and largest mode is current at the start, so its 20-line report is the one shown.
    QCOMPARE(modesOf(form).currentRow(), 1);
    const QStringList lines = reportOf(form).split('\n');
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines[1], "Channel 2 \"Pan fine\": pan fine (16-bit)");
    QVERIFY(childOf<QPlainTextEdit>(form, "ReportMemo").isReadOnly());

    // Choosing another mode rebuilds the report, here with the standard mode's 10 lines.
    modesOf(form).setCurrentRow(0);
    QCOMPARE(reportOf(form).split('\n').size(), 10);
    Click(form, "OkBtn");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The accepted import carries the chosen mode's channel count, not the largest one.
    QCOMPARE(form.imported().device.channelCount(), 10);
  }

  void aModeTooLongForATypeShowsWhyAndCannotBeChosen() {
    TQxfModeForm form(definitionOf(spotWithALongMode()), "spot.qxf", nullptr);
    QCOMPARE(modesOf(form).item(2)->text(), "Pixels (300 channels)");
    // The oversized mode is still preselected, but OK stays disabled until a mode that fits is
    // chosen.
    QCOMPARE(modesOf(form).currentRow(), 2);
    QCOMPARE(reportOf(form), "A device type addresses at most 256 channels; this mode has more: \"Pixels\" (300)");
    QVERIFY(!childOf<QPushButton>(form, "OkBtn").isEnabled());
    modesOf(form).setCurrentRow(0);
    QVERIFY(childOf<QPushButton>(form, "OkBtn").isEnabled());
  }

  void escapeClosesAndReadersFindEveryControl() {
    TQxfModeForm form(definitionOf(kQxfRgbwPar), "par.qxf", nullptr);
    QVERIFY(showActive(form));
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));
    QCOMPARE(modesOf(form).accessibleName(), "Modes");
    QCOMPARE(childOf<QWidget>(form, "ReportMemo").accessibleName(), "What each channel becomes");
    SaveScreenshot(form, "qxf-mode-choice.png");
    // Escape rejects the dialog and hides it.
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
  }

  // Import in the library window: the file, then the mode, then the editor on the imported type.
  void theLibraryImportsTheChosenModeThroughTheEditor() {
    ImportRig rig;
    TempDir dir;
    std::ofstream(dir / "par.qxf") << kQxfRgbwPar;
    // The file dialog's answer is set up before the click; picking records that it was answered
    // and which filters it offered.
    const auto picking = AnswerFileDialog("ImportDeviceDlg", dir / "par.qxf");
    QStringList offered;
    WhenModalShows([&](QWidget& modes) {
      offered = itemsOf(modesOf(modes));
      // Row 0 is the 4-channel mode, which the added type's channel count confirms below.
      modesOf(modes).setCurrentRow(0);
      SaveScreenshot(modes, "qxf-mode-choice-from-library.png");
      Click(modes, "OkBtn");
    });
    QString caption;
    WhenEditorShows([&](TDeviceForm& editor) {
      // The editor caption carries the fixture name from the definition.
      caption = editor.windowTitle();
      Click(editor, "OkBtn");
    });
    Click(rig.form, "ImportBtn");
    QVERIFY(picking->answered);
    QCOMPARE(picking->filters, (QStringList{"device DMX or fixture definition (*.dev *.qxf)", "device DMX (*.dev)",
                                            "fixture definition QLC+ (*.qxf)"}));
    QCOMPARE(offered, (QStringList{"4 channel (4 channels)", "8 channel (8 channels)"}));
    QCOMPARE(caption, "Testlight PAR 7x10 RGBW");
    QCOMPARE(rig.library.count(), 1u);
    const LuDevice& added = *rig.library.at(0);
    QCOMPARE(added.channelCount(), 4);
    QVERIFY(added.colour2.active);
    // The third description line records which file the type came from.
    QCOMPARE(added.description.at(2), "Imported from par.qxf");
  }

  void aBrokenDefinitionIsReportedAndCancellingTheModeAddsNothing() {
    ImportRig rig;
    TempDir dir;
    // Cut at 600 characters the XML no longer parses, so a message box appears instead of the mode
    // dialog.
    std::ofstream(dir / "cut.qxf") << std::string(kQxfLedBar).substr(0, 600);
    AnswerFileDialog("ImportDeviceDlg", dir / "cut.qxf");
    const auto message = AnswerModal("YesOkBtn");
    Click(rig.form, "ImportBtn");
    QVERIFY(message->answered);
    QVERIFY2(message->texts.join('\n').contains("The file is not readable XML"), qPrintable(message->texts.join('\n')));

    std::ofstream(dir / "bar.qxf") << kQxfLedBar;
    AnswerFileDialog("ImportDeviceDlg", dir / "bar.qxf");
    // Escape on the mode dialog cancels the import, so neither attempt adds a type.
    WhenModalShows([](QWidget& modes) { QTest::keyClick(&modes, Qt::Key_Escape); });
    Click(rig.form, "ImportBtn");
    QCOMPARE(rig.library.count(), 0u);
  }

  void speaksTheUsersLanguage() {
    // The Polish language file sits in the lang folder next to the demo folder.
    const auto polish = readFileBytes(std::filesystem::path(LUMETRA_DEMO_FOLDER) / ".." / "lang" / "polski");
    QVERIFY(polish.has_value());
    useLanguage(std::string(polish->begin(), polish->end()));
    TQxfModeForm form(definitionOf(kQxfMovingHead), "spot.qxf", nullptr);
    const QString title = form.windowTitle();
    const QString firstMode = modesOf(form).item(0)->text();
    const QStringList lines = reportOf(form).split('\n');
    QVERIFY(showActive(form));
    SaveScreenshot(form, "qxf-mode-choice-polish.png");
    // Every reading is taken and useLanguage is called again before any check, because a failing
    // QVERIFY returns from the test early and would otherwise leave Polish texts in place for
    // later tests.
    const QStringList problems = accessibilityProblems(form);
    useLanguage("");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    QCOMPARE(title, "Import definicji urządzenia");
    QCOMPARE(firstMode, "Standard (10 kanałów)");
    QCOMPARE(lines[0], "Kanał 1 \"Pan\": pan");
    QCOMPARE(lines[6], "Kanał 7 \"Dimmer fine\": wpis ściemniaczy 1 (jasność typu urządzenia nie ma 16-bitowej pary)");
  }
};

int runQxfModeFormTests(int argc, char** argv) {
  // qExec runs each private slot as a test and returns the number of failures.
  QxfModeFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "QxfModeFormTest.moc"
