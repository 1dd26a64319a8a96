/*
 * Tests the library window, TLibraryForm, which lists the device types of an LuLibrary in
 * "DevicesGrid" and offers New, New from, Properties, Remove, Export, Import and Close. LibraryRig
 * builds the form over a library, a multiset of installed type ids queried through a callback, and
 * a temporary fixtures folder. Editors and dialogs are modal, so each test first arranges its
 * answer with WhenEditorShows, AnswerModal or AnswerFileDialog, then clicks the button that opens
 * it. The tests check the library's count, ids and contents, the grid's rows and current row, and
 * the texts shown. A type gets the next id when added or imported, and keeps its id when edited.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "common/FileBytes.h"
#include "library/FunctionEdits.h"
#include "library/fDevice.h"
#include "library/fLibrary.h"
#include "support/DialogTesting.h"
#include "support/GuiTesting.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// "Pack 4" (id 1) and the demo spot (id 2); the fixtures folder is a folder of its own.
struct LibraryRig {
  // The default library holds two types, so the next id handed out in these tests is 3.
  explicit LibraryRig(LuLibrary types = LibraryOf({dimmerPack("Pack 4", 4), demoSpot()})) : library(std::move(types)) {}

  QTableWidget& grid() { return childOf<QTableWidget>(form, "DevicesGrid"); }
  QString description() { return childOf<QPlainTextEdit>(form, "DescriptionMemo").toPlainText(); }
  void select(int row) { grid().setCurrentCell(row, 1); }
  bool enabled(const char* button) { return childOf<QPushButton>(form, button).isEnabled(); }

  LuLibrary library;
  std::multiset<std::int32_t> installed;  // type ids of the club's fixtures
  TempDir fixtures;
  // The callback returns how many installed fixtures use a type id; a nonzero count makes Remove
  // refuse. The form is declared last, so installed and fixtures exist before it is built.
  TLibraryForm form{library, [this](std::int32_t id) { return installed.count(id); }, fixtures.path(), nullptr};
};

// The events a double click makes; the test library's own double click passes as two clicks.
void doubleClick(QTableWidget& grid, int row, int column) {
  // Item events are sent to the viewport, since that widget receives mouse input for the table's
  // cells.
  QWidget& cells = *grid.viewport();
  const QPoint at = grid.visualItemRect(grid.item(row, column)).center();
  // A click, then a press, a double-click event and a release, in the order a real double click is
  // delivered.
  QTest::mouseClick(&cells, Qt::LeftButton, {}, at);
  QTest::mousePress(&cells, Qt::LeftButton, {}, at);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, cells.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&cells, &twice);
  QTest::mouseRelease(&cells, Qt::LeftButton, {}, at);
}

LuDevice withId(LuDevice type, std::int32_t id) {
  type.id = id;
  return type;
}

// The type as the editor gives it back untouched: the colour mixer's channels are named after its
// mode whenever its page shows them.
LuDevice asEdited(LuDevice type, std::int32_t id) {
  // The temporary edit is bound to the copy's colour2 and is destroyed at the end of the
  // statement, leaving only the renamed channels in type.
  LuColorMixerEdit(type.colour2).refresh();
  return withId(std::move(type), id);
}

}  // namespace

class LibraryFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Column 0 holds ids and column 1 names. The first row is current on opening and "Pack 4" has no
  // description; the spot's description has three lines, so two newlines.
  void listsTheTypesAndShowsTheSelectedOnesDescription() {
    LibraryRig rig;
    QCOMPARE(rig.form.windowTitle(), "Library");
    QCOMPARE(ColumnOf(rig.grid(), 0), (QStringList{"1", "2"}));
    QCOMPARE(ColumnOf(rig.grid(), 1), (QStringList{"Pack 4", "Spot 575 16-bit"}));
    QCOMPARE(rig.grid().currentRow(), 0);
    QCOMPARE(rig.description(), "");
    rig.select(1);
    QVERIFY(rig.description().startsWith("Moving-head spot with a discharge lamp"));
    QCOMPARE(rig.description().count('\n'), 2);
    QVERIFY(childOf<QPlainTextEdit>(rig.form, "DescriptionMemo").isReadOnly());
  }

  // Even an empty library shows one blank row. Buttons that need a selected type are disabled,
  // while New, Import and Close stay usable.
  void anEmptyLibraryShowsOneEmptyRowAndOffersOnlyNewAndImport() {
    LibraryRig rig{LuLibrary()};
    QCOMPARE(ColumnOf(rig.grid(), 1), QStringList{""});
    for (const char* button : {"NewFromBtn", "PropertiesBtn", "RemoveBtn", "ExportBtn"})
      QVERIFY2(!rig.enabled(button), button);
    for (const char* button : {"NewBtn", "ImportBtn", "CloseBtn"}) QVERIFY2(rig.enabled(button), button);
  }

  // The new type is given the default name "New device", shown as the editor's caption. Three
  // channels is what MakeShutterOnlyOnChannel3 defines; the type is appended under id 3 and
  // selected.
  void newAddsTheConfirmedTypeUnderTheNextIdAndSelectsIt() {
    LibraryRig rig;
    QString caption;
    WhenEditorShows([&](TDeviceForm& editor) {
      caption = editor.windowTitle();
      MakeShutterOnlyOnChannel3(editor);
      Click(editor, "OkBtn");
    });
    Click(rig.form, "NewBtn");
    QCOMPARE(caption, "New device");
    QCOMPARE(rig.library.count(), 3u);
    const LuDevice& added = *rig.library.at(2);
    QCOMPARE(added.name, "New device");
    QCOMPARE(added.id, 3);
    QCOMPARE(added.channelCount(), 3);
    QCOMPARE(ColumnOf(rig.grid(), 1).last(), "New device");
    QCOMPARE(rig.grid().currentRow(), 2);
  }

  // OK on a type with no function shows a refusal and keeps the editor open. Cancel then adds
  // nothing, and lastId stays 2, so no id is used up.
  void anEmptyNewTypeIsRefusedAndCancelAddsNothing() {
    LibraryRig rig;
    std::shared_ptr<const ModalSeen> refusal;
    WhenEditorShows([&](TDeviceForm& editor) {
      refusal = AnswerModal("YesOkBtn");
      Click(editor, "OkBtn");
      QVERIFY(editor.isVisible());
      Click(editor, "CancelBtn");
    });
    Click(rig.form, "NewBtn");
    QVERIFY(refusal && refusal->answered);
    QVERIFY(refusal->texts.contains("Device is empty!!!\nno function defined."));
    QCOMPARE(rig.library.count(), 2u);
    QCOMPARE(rig.library.lastId, 2);
  }

  // The editor opens on the selected type, titled with its name. The copy is compared against
  // asEdited because it has passed through the editor, while the source type must stay unchanged
  // under id 2.
  void newFromAddsACopyOfTheSelectedTypeUnderANewId() {
    LibraryRig rig;
    rig.select(1);
    QString caption;
    WhenEditorShows([&](TDeviceForm& editor) {
      caption = editor.windowTitle();
      typeInto(editor, "NameEdit", "Spot copy");
      Click(editor, "OkBtn");
    });
    Click(rig.form, "NewFromBtn");
    QCOMPARE(caption, "Spot 575 16-bit");
    QCOMPARE(rig.library.count(), 3u);
    LuDevice expected = asEdited(demoSpot(), 3);
    expected.name = "Spot copy";
    QVERIFY(*rig.library.at(2) == expected);
    QVERIFY(*rig.library.at(1) == withId(demoSpot(), 2));
    QCOMPARE(rig.grid().currentRow(), 2);
  }

  // Double-clicking a row opens that type's Properties. The library must still hold the same
  // shared_ptr, changed in place with its id kept, rather than a replacement object.
  void propertiesChangeTheSharedTypeInPlaceKeepingItsId() {
    LibraryRig rig;
    const std::shared_ptr<LuDevice> shared = rig.library.at(1);
    QVERIFY(showActive(rig.form));
    WhenEditorShows([](TDeviceForm& editor) {
      editor.showPage(1);
      typeInto(editor, "ShutterChannelEdit", "12");
      Click(editor, "OkBtn");
    });
    doubleClick(rig.grid(), 1, 1);
    QCOMPARE(rig.library.at(1), shared);
    QCOMPARE(shared->shutter.channel, 12);
    QCOMPARE(shared->id, 2);
    QCOMPARE(rig.library.count(), 2u);
    QCOMPARE(rig.grid().currentRow(), 1);
  }

  // Changes made on several editor pages, including an Add on page 10, are all thrown away by
  // Cancel.
  void cancellingTheEditorLeavesTheLibrarysTypeUnchanged() {
    LibraryRig rig;
    rig.select(1);
    WhenEditorShows([](TDeviceForm& editor) {
      typeInto(editor, "NameEdit", "Changed");
      editor.showPage(1);
      typeInto(editor, "ShutterChannelEdit", "12");
      editor.showPage(10);
      Click(editor, "AddBtn");
      Click(editor, "CancelBtn");
    });
    Click(rig.form, "PropertiesBtn");
    QVERIFY(*rig.library.at(1) == withId(demoSpot(), 2));
    QCOMPARE(ColumnOf(rig.grid(), 1), (QStringList{"Pack 4", "Spot 575 16-bit"}));
  }

  // Remove asks for confirmation: Cancel keeps both types. Answering yes removes the current row,
  // which is row 0, "Pack 4"; the spot that remains becomes current, and its three-line
  // description is shown.
  void removeAsksFirst() {
    LibraryRig rig;
    const auto cancelled = AnswerModal("CancelBtn");
    Click(rig.form, "RemoveBtn");
    QVERIFY(cancelled->answered);
    QVERIFY(cancelled->texts.contains("Do you really want to remove device?"));
    QCOMPARE(rig.library.count(), 2u);

    AnswerModal("YesOkBtn");
    Click(rig.form, "RemoveBtn");
    QCOMPARE(rig.library.count(), 1u);
    QCOMPARE(rig.library.at(0)->name, "Spot 575 16-bit");
    QCOMPARE(ColumnOf(rig.grid(), 1), QStringList{"Spot 575 16-bit"});
    QCOMPARE(rig.description().count('\n'), 2);
  }

  // Type id 2 is installed once, so removing the spot in row 1 shows a warning and the library
  // keeps both types.
  void aTypeInstalledInTheClubIsNotRemoved() {
    LibraryRig rig;
    rig.installed.insert(2);
    rig.select(1);
    const auto warning = AnswerModal("YesOkBtn");
    Click(rig.form, "RemoveBtn");
    QVERIFY(warning->answered);
    const QString shown = warning->texts.join('\n');
    QVERIFY2(
        shown.contains("Nie można skasować urządzenia zainstalowanego w klubie !!!\nTo remove device from library"),
        qPrintable(shown));
    QCOMPARE(rig.library.count(), 2u);
  }

  // Exporting the spot writes spot.dev, proposing the type's name as the file name. Importing it
  // starts in the fixtures folder and passes through the editor; OK adds it under id 3, equal to
  // the spot as the editor returns it.
  void anExportedTypeImportsAsAnEqualTypeUnderANewId() {
    LibraryRig rig;
    TempDir dir;
    rig.select(1);
    const auto exporting = AnswerFileDialog("ExportDeviceDlg", dir / "spot.dev");
    Click(rig.form, "ExportBtn");
    QVERIFY(exporting->answered);
    QCOMPARE(exporting->title, "Export device");
    QCOMPARE(exporting->proposedName, "Spot 575 16-bit");
    QCOMPARE(exporting->filters, QStringList{"device DMX (*.dev)"});
    QCOMPARE(exporting->defaultSuffix, "dev");
    QVERIFY(std::filesystem::exists(dir / "spot.dev"));

    rig.select(0);
    const auto importing = AnswerFileDialog("ImportDeviceDlg", dir / "spot.dev");
    WhenEditorShows([](TDeviceForm& editor) { Click(editor, "OkBtn"); });
    Click(rig.form, "ImportBtn");
    QVERIFY(importing->answered);
    QCOMPARE(importing->folder, QString::fromStdString(rig.fixtures.path().string()));
    QCOMPARE(importing->filters, (QStringList{"device DMX or fixture definition (*.dev *.qxf)", "device DMX (*.dev)",
                                              "fixture definition QLC+ (*.qxf)"}));
    QCOMPARE(rig.library.count(), 3u);
    QVERIFY(*rig.library.at(2) == asEdited(demoSpot(), 3));
    QCOMPARE(rig.grid().currentRow(), 2);
  }

  void anImportCancelledInTheEditorAddsNothing() {
    LibraryRig rig;
    TempDir dir;
    // The imported file holds a 12-channel pack, and the editor's caption is taken from the type's
    // name in the file.
    writeBytes(dir / "pack.dev", deviceFileBytes(dimmerPack("Pack 12", 12)));
    AnswerFileDialog("ImportDeviceDlg", dir / "pack.dev");
    QString caption;
    WhenEditorShows([&](TDeviceForm& editor) {
      caption = editor.windowTitle();
      Click(editor, "CancelBtn");
    });
    Click(rig.form, "ImportBtn");
    QCOMPARE(caption, "Pack 12");
    QCOMPARE(rig.library.count(), 2u);
  }

  void anUnreadableDevFileIsReportedAndChangesNothing() {
    LibraryRig rig;
    TempDir dir;
    // A link to /dev/null is a path that exists but gives no bytes when read. The library's
    // serialised bytes must be the same after the failed import as before.
    std::filesystem::create_symlink("/dev/null", dir / "broken.dev");
    const Bytes before = rig.library.toBytes();
    AnswerFileDialog("ImportDeviceDlg", dir / "broken.dev");
    const auto message = AnswerModal("YesOkBtn");
    Click(rig.form, "ImportBtn");
    QVERIFY(message->answered);
    QVERIFY2(message->texts.contains("Cannot read the file:\n" + QString::fromStdString((dir / "broken.dev").string())),
             qPrintable(message->texts.join('\n')));
    QVERIFY(rig.library.toBytes() == before);
    QCOMPARE(rig.grid().rowCount(), 2);
  }

  // Neither Close nor Escape sorts the types, so "beta" stays before "Alpha", and neither writes
  // anything into the fixtures folder.
  void closeOnlyCloses() {
    LibraryRig rig{LibraryOf({dimmerPack("beta", 1), dimmerPack("Alpha", 1)})};
    QVERIFY(showActive(rig.form));
    Click(rig.form, "CloseBtn");
    QVERIFY(!rig.form.isVisible());
    QVERIFY(showActive(rig.form));
    QTest::keyClick(&rig.form, Qt::Key_Escape);
    QVERIFY(!rig.form.isVisible());
    QCOMPARE(rig.library.at(0)->name, "beta");
    QVERIFY(std::filesystem::is_empty(rig.fixtures.path()));
  }

  void speaksTheUsersLanguage() {
    const auto polish = readFileBytes(std::filesystem::path(LUMETRA_DEMO_FOLDER) / ".." / "lang" / "polski");
    QVERIFY(polish.has_value());
    // The rig is built after the language is switched, so its texts come out in Polish.
    useLanguage(std::string(polish->begin(), polish->end()));
    LibraryRig rig;
    QCOMPARE(rig.form.windowTitle(), "Biblioteka");
    QCOMPARE(rig.grid().accessibleName(), "Dostępne urządzenia");
    QVERIFY2(accessibilityProblems(rig.form).isEmpty(), qPrintable(accessibilityProblems(rig.form).join("; ")));
    QString caption;
    QStringList nodes;
    WhenEditorShows([&](TDeviceForm& editor) {
      caption = editor.windowTitle();
      auto& tree = childOf<QTreeWidget>(editor, "PagesTree");
      for (int i = 0; i < 2; ++i) nodes << tree.topLevelItem(i)->text(0);
      Click(editor, "CancelBtn");
    });
    Click(rig.form, "NewBtn");
    const auto exporting = AnswerFileDialog("ExportDeviceDlg", rig.fixtures / "pack.dev");
    Click(rig.form, "ExportBtn");
    // The default language is restored before the first QCOMPARE, because a failing comparison
    // returns from the test at once and would leave Polish in place for later tests.
    useLanguage("");
    QCOMPARE(caption, "Nowe urządzenie");
    QCOMPARE(nodes, (QStringList{"Ogólne", "Światło"}));
    QCOMPARE(exporting->title, "Eksportuj urządzenie");
    QCOMPARE(exporting->filters, QStringList{"urządzenie DMX (*.dev)"});
  }

  void readersFindEveryControl() {
    LuLibrary demo;
    // Loads the demo library so every row the real window would show is checked for accessibility
    // problems.
    demo.load(std::filesystem::path(LUMETRA_DEMO_FOLDER) / "library.qv7");
    LibraryRig rig{demo};
    QVERIFY(showActive(rig.form));
    QVERIFY2(accessibilityProblems(rig.form).isEmpty(), qPrintable(accessibilityProblems(rig.form).join("; ")));
    QCOMPARE(rig.grid().accessibleName(), "Available devices");
    QCOMPARE(childOf<QWidget>(rig.form, "DescriptionMemo").accessibleName(), "Device description");
    for (int row = 0; row < rig.grid().rowCount(); ++row)
      if (rig.grid().item(row, 1)->text() == "Spot 575 16-bit") rig.select(row);
    SaveScreenshot(rig.form, "library-window.png");
    // The flag is held in a shared_ptr captured by value, so the stored callback can set it
    // whenever the editor opens.
    const auto opened = std::make_shared<bool>(false);
    WhenEditorShows([opened](TDeviceForm& editor) {
      *opened = true;
      QTest::keyClick(&editor, Qt::Key_Escape);
    });
    actAccessibly(childOf<QPushButton>(rig.form, "NewBtn"));
    QTRY_VERIFY(*opened);
    // Escape closes the new-type editor without adding a type, so the count matches the loaded
    // library.
    QCOMPARE(rig.library.count(), demo.count());
  }
};

int runLibraryFormTests(int argc, char** argv) {
  LibraryFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LibraryFormTest.moc"
