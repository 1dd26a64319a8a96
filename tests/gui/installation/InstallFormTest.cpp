/*
 * Exercises TInstallForm over LuInstallDialog, both for installing a new fixture and for editing
 * an installed one. InstallRig holds a three-type library, a club with Six on channels 1 to 6 and
 * One on channel 12, the install memory and two page captions. InstallWindow builds the dialog and
 * form over that rig and shows the form. Tests set controls by object name and check the proposed
 * addresses, the red marking of bad addresses, what OK produces and stores in the memory, and the
 * accessible names.
 */
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "AccessibleTree.h"
#include "FloorShow.h"
#include "Suites.h"
#include "installation/fInstall.h"
#include "support/GuiTesting.h"
#include "support/SampleData.h"

namespace {

// Text colour that marks an address field as invalid. isRed and the zero-address test compare
// against it.
const QColor kRed(255, 0, 0);

// Types "One" (1 channel), "Ten" (10, with a picture and a description) and "Six" (6); a Six
// at 1 and a One at 12.
struct InstallRig {
  // Library rows are 0 One, 1 Ten and 2 Six, and chooseType and memory.typeRow index them.
  InstallRig() {
    library.add(dimmerPack("One", 1));
    LuDevice ten = dimmerPack("Ten", 10);
    ten.picture = bitmapPicture(Qt::darkCyan);
    ten.description = {"Ten dimmer channels", "for the stage"};
    library.add(ten);
    library.add(dimmerPack("Six", 6));
    install(2, 1, "Spot");
    install(0, 12, "House");
  }

  void install(std::size_t type, std::int32_t start, const char* name) {
    LuClubDevice fixture = LuClubDevice::ofType(library.at(type));
    fixture.start = start;
    fixture.name = name;
    club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  }

  LuLibrary library;
  LuClub club;
  // Handed to the dialog, which reads the remembered type and page from it and updates it on OK.
  LuInstallMemory memory;
  std::vector<std::string> pages{"Stage", "Bar"};
};

// The dialog over a new fixture, or over the installed fixture at index, shown.
struct InstallWindow {
  // With an index, the dialog edits that installed fixture; otherwise it proposes a new one. rig
  // is declared before dialog and form, so it is built before either reads it.
  explicit InstallWindow(std::optional<std::size_t> edited = std::nullopt)
      : dialog(edited ? LuInstallDialog(rig.club, rig.library, 2, *rig.club.at(*edited), rig.memory)
                      : LuInstallDialog(rig.club, rig.library, 2, rig.memory)) {
    form.show();
  }

  template <class T>
  T& find(const char* name) {
    return *form.findChild<T*>(name);
  }
  QString text(const char* name) { return find<QLineEdit>(name).text(); }
  bool isRed(const char* name) { return find<QLineEdit>(name).palette().color(QPalette::Text) == kRed; }
  void type(const char* name, const QString& text) {
    QLineEdit& edit = find<QLineEdit>(name);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
  }
  // Selecting a cell in column 1 of the types grid is what changes the chosen type and triggers
  // the address proposal.
  void chooseType(int row) { find<QTableWidget>("AvailableDevicesGrid").setCurrentCell(row, 1); }
  // The universe is chosen before the start is typed, so that the recalculation on typing uses the
  // new universe.
  void address(int universe, const QString& start) {
    find<QComboBox>("UniversCombo").setCurrentIndex(universe);
    type("StartAddressEdit", start);
  }
  void ok() { QTest::mouseClick(&find<QPushButton>("OkBtn"), Qt::LeftButton); }

  InstallRig rig;
  LuInstallDialog dialog;
  TInstallForm form{dialog, rig.pages, nullptr};
};

}  // namespace

class InstallFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Used channels are 1 to 6 and 12, so the one-channel One gets 7 to 7, with a busy label of 1.
  // The ten-channel Ten cannot fit at 7, because 7 to 16 overlaps 12, so it moves to 13 to 22.
  void aNewFixtureIsProposedTheFirstFreeAddress() {
    InstallWindow window;
    QCOMPARE(window.form.windowTitle(), "Install new device");
    auto& types = window.find<QTableWidget>("AvailableDevicesGrid");
    QCOMPARE(types.rowCount(), 3);
    QCOMPARE(types.item(1, 1)->text(), "Ten");
    QCOMPARE(types.currentRow(), 0);
    QCOMPARE(window.text("StartAddressEdit"), "7");
    QCOMPARE(window.find<QComboBox>("UniversCombo").currentText(), "0");
    QCOMPARE(window.text("EndAddressEdit"), "7");
    QCOMPARE(window.find<QLabel>("BusyChannelsLabel").text(), "1");
    QVERIFY(window.find<QSpinBox>("CountEdit").isEnabled());
    QCOMPARE(window.find<QSpinBox>("StartIndexEdit").value(), 1);

    window.chooseType(1);
    QCOMPARE(window.text("StartAddressEdit"), "13");
    QCOMPARE(window.text("EndAddressEdit"), "22");
    QCOMPARE(window.find<QPlainTextEdit>("DescriptionMemo").toPlainText(), "Ten dimmer channels\nfor the stage");
    QVERIFY(!window.find<QLabel>("DevicePicture").pixmap().isNull());
    SaveScreenshot(window.form, "install-dialog.png");
  }

  // A memory with type row 2 and page 1 preselects Six and Bar when the form opens.
  void theRememberedTypeAndPageAreShownAgain() {
    InstallRig rig;
    rig.memory = {2, 1, 1};
    LuInstallDialog dialog(rig.club, rig.library, 2, rig.memory);
    TInstallForm form(dialog, rig.pages, nullptr);
    QCOMPARE(form.findChild<QTableWidget*>("AvailableDevicesGrid")->currentRow(), 2);
    QCOMPARE(form.findChild<QComboBox*>("PageCombo")->currentText(), "Bar");
  }

  // Addresses are per universe of 512 channels. In universe 0, Ten at 505 would end at 514, and
  // Ten at 5 overlaps both installed fixtures. In universe 1, Ten at 503 ends exactly at 512,
  // while Ten at 504 would pass it. Invalid cases show end 0 and busy 0; valid ones show the
  // type's channel count as busy.
  void theAddressCheckShowsEndAndRed_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("universe");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("busy");
    QTest::newRow("one channel at universe 1, address 1") << 0 << 1 << "1"
                                                          << "1"
                                                          << "1";
    QTest::newRow("ten channels crossing the universe") << 1 << 0 << "505"
                                                        << "0"
                                                        << "0";
    QTest::newRow("ten channels on the fixture at 12") << 1 << 0 << "5"
                                                       << "0"
                                                       << "0";
    QTest::newRow("ten channels up to 512 of universe 1") << 1 << 1 << "503"
                                                          << "512"
                                                          << "10";
    QTest::newRow("beyond channel 1024") << 1 << 1 << "504"
                                         << "0"
                                         << "0";
    QTest::newRow("beyond 512") << 0 << 0 << "600"
                                << "0"
                                << "0";
    QTest::newRow("address 0") << 0 << 1 << "0"
                               << "0"
                               << "0";
  }

  // An end of "0" means invalid: both fields turn red, the end field gets an accessible
  // description, and OK leaves the form open with no fixture.
  void theAddressCheckShowsEndAndRed() {
    QFETCH(int, row);
    QFETCH(int, universe);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, busy);
    InstallWindow window;
    window.chooseType(row);
    window.address(universe, start);
    QCOMPARE(window.text("EndAddressEdit"), end);
    QCOMPARE(window.find<QLabel>("BusyChannelsLabel").text(), busy);
    const bool red = end == "0";
    QCOMPARE(window.isRed("StartAddressEdit"), red);
    QCOMPARE(window.isRed("EndAddressEdit"), red);
    QCOMPARE(window.find<QLineEdit>("EndAddressEdit").accessibleDescription().isEmpty(), !red);

    window.ok();
    QCOMPARE(window.form.isVisible(), red);
    QCOMPARE(window.form.fixture().has_value(), !red);
    if (red && row == 1 && start == "505") SaveScreenshot(window.form, "install-dialog-red.png");
  }

  // typeRow 3 selects the added Huge type, which the form can place nowhere, so both fields show 0
  // and the start field is red.
  void aTypeThatFitsNowhereIsProposedZeroInRed() {
    InstallRig rig;
    LuDevice huge;
    huge.name = "Huge";
    huge.shutter = {true, 600, 0, 0};
    rig.library.add(huge);
    rig.memory.typeRow = 3;
    LuInstallDialog dialog(rig.club, rig.library, 2, rig.memory);
    TInstallForm form(dialog, rig.pages, nullptr);
    QCOMPARE(form.findChild<QLineEdit*>("StartAddressEdit")->text(), "0");
    QCOMPARE(form.findChild<QLineEdit*>("EndAddressEdit")->text(), "0");
    QCOMPARE(form.findChild<QLineEdit*>("StartAddressEdit")->palette().color(QPalette::Text), kRed);
  }

  // Typing stops at 20 characters. Universe 1, address 20 gives the stored start 512 + 20 = 532.
  // The club still holds two fixtures afterwards, because the form only produces the fixture;
  // count and start index go to the dialog, and the type, page and start to the memory.
  void okBuildsTheFixtureFromTheFields() {
    InstallWindow window;
    window.chooseType(1);
    window.type("NameEdit", "A name far longer than twenty");
    QCOMPARE(window.text("NameEdit"), "A name far longer th");
    window.find<QComboBox>("PageCombo").setCurrentIndex(1);
    window.find<QSpinBox>("CountEdit").setValue(4);
    window.find<QSpinBox>("StartIndexEdit").setValue(7);
    window.address(1, "20");
    window.ok();
    QVERIFY(!window.form.isVisible());
    QCOMPARE(window.form.result(), int(QDialog::Accepted));
    const auto& fixture = window.form.fixture();
    QVERIFY(fixture);
    QCOMPARE(fixture->name, std::string("A name far longer th"));
    QCOMPARE(fixture->start, 532);
    QCOMPARE(fixture->page, 1);
    QCOMPARE(fixture->type, window.rig.library.at(1));
    QCOMPARE(window.dialog.count, 4);
    QCOMPARE(window.dialog.startIndex, 7);
    QCOMPARE(window.rig.memory.typeRow, 1u);
    QCOMPARE(window.rig.memory.page, 1);
    QCOMPARE(window.rig.memory.startHint, 532);
    QCOMPARE(window.rig.club.count(), 2u);
  }

  // Editing Spot lists only its own type and disables count and start index. Its own channels 1 to
  // 6 do not block it, so moving it to 4 gives 4 + 6 − 1 = 9.
  void anInstalledFixtureMovesAcrossItsOwnRange() {
    InstallWindow window(0);
    QCOMPARE(window.form.windowTitle(), "Device: Spot");
    QCOMPARE(window.find<QTableWidget>("AvailableDevicesGrid").rowCount(), 1);
    QVERIFY(!window.find<QSpinBox>("CountEdit").isEnabled());
    QVERIFY(!window.find<QSpinBox>("StartIndexEdit").isEnabled());
    QCOMPARE(window.text("NameEdit"), "Spot");
    QCOMPARE(window.text("StartAddressEdit"), "1");
    window.type("StartAddressEdit", "4");
    QCOMPARE(window.text("EndAddressEdit"), "9");
    window.ok();
    QVERIFY(window.form.fixture());
    QCOMPARE(window.form.fixture()->start, 4);
  }

  // A stored name longer than 20 characters is shown whole; the limit applies only to typing.
  void aLongStoredNameIsKept() {
    InstallRig rig;
    rig.club.at(0)->name = "A stored name of twenty-eight";
    LuInstallDialog dialog(rig.club, rig.library, 2, *rig.club.at(0), rig.memory);
    TInstallForm form(dialog, rig.pages, nullptr);
    QCOMPARE(form.findChild<QLineEdit*>("NameEdit")->text(), "A stored name of twenty-eight");
  }

  // The form must be exposed to receive the key. Escape closes it without producing a fixture.
  void escapeCloses() {
    InstallWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QTest::keyClick(&window.form, Qt::Key_Escape);
    QVERIFY(!window.form.isVisible());
    QVERIFY(!window.form.fixture());
  }

  // Pressing OK through its accessible action must also accept the form. QTRY allows the action to
  // be delivered later.
  void everyControlHasAUniqueName() {
    InstallWindow window;
    QCOMPARE(accessibilityProblems(window.form), QStringList());
    QCOMPARE(accessibleChild(window.form, "StartAddressEdit")->text(QAccessible::Name), "Start address");
    QCOMPARE(accessibleChild(window.form, "AvailableDevicesGrid")->text(QAccessible::Name), "Available devices");
    QCOMPARE(announcedName(*accessibleChild(window.form, "UniversCombo")), "Univers");
    QAccessibleInterface* ok = accessibleChild(window.form, "OkBtn");
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(window.form.fixture());
  }
};

// Runs every slot of the suite with the given arguments and returns QTest's exit status.
int runInstallFormTests(int argc, char** argv) {
  InstallFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "InstallFormTest.moc"
