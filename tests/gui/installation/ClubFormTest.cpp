/*
 * Tests the DMX configuration form over a small patch: its fixture grid and universe maps, the
 * address switches, adding, removing, editing and copying fixtures, the pan/tilt boxes, Escape,
 * and what a screen reader finds. ClubWindow owns the rig, groups, pages and install memory that
 * the form edits, and it records every channel-data move, remove and copy the form asks for. Each
 * dialog is answered by a watcher armed before the click that opens it, since that click only
 * returns once the dialog closes.
 */
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <tuple>

#include "AccessibleTree.h"
#include "FloorShow.h"
#include "Suites.h"
#include "installation/ClubGrid.h"
#include "installation/fClub.h"
#include "support/GuiTesting.h"
#include "support/SampleData.h"

namespace {

using Call = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>;

// Types "Six" (6 channels), "Head" (6, with pan/tilt) and "One" (1); Spot (Six) at 1, Mover
// (Head) at 20, Edge (One) at 512 and Second (One) at 513; group "Front" holds Spot and Mover.
FloorRig patchRig() {
  FloorRig rig;
  rig.library.add(dimmerPack("Six", 6));
  LuDevice head = dimmerPack("Head", 6);
  head.panTilt.active = true;
  rig.library.add(head);
  rig.library.add(dimmerPack("One", 1));
  // Installs a fixture of the library type at that index. Second at 513 lands at channel 1 of the
  // second universe, which the switch and map tests rely on.
  const auto install = [&](std::size_t type, std::int32_t start, const char* name) {
    LuClubDevice fixture = LuClubDevice::ofType(rig.library.at(type));
    fixture.start = start;
    fixture.name = name;
    rig.club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  };
  install(0, 1, "Spot");
  install(1, 20, "Mover");
  install(2, 512, "Edge");
  install(2, 513, "Second");
  return rig;
}

// Group members are fixture start addresses: 1 and 20 are Spot and Mover, as the remove and move
// tests show by how this list changes.
LuStoredGroups frontGroup() { return {{{0, "Front", {}, {1, 20}}}}; }

// The club editor over a rig, shown, with the channel data edits recorded.
struct ClubWindow {
  // By the time this body runs every member, the form included, is built, so the form can be shown
  // at once.
  explicit ClubWindow(FloorRig shownRig = patchRig(), LuStoredGroups shownGroups = frontGroup(),
                      std::vector<std::string> shownPages = {"Stage", "Bar"})
      : rig(std::move(shownRig)), groups(std::move(shownGroups)), pages(std::move(shownPages)) {
    form.show();
  }

  ChannelDataEdits recorder() {
    // Each callback appends a Call tagged with its kind; a remove has only a start and a count, so
    // its last field is 0.
    return {[this](std::int32_t from, std::int32_t to, std::int32_t n) { calls.emplace_back("move", from, to, n); },
            [this](std::int32_t start, std::int32_t n) { calls.emplace_back("remove", start, n, 0); },
            [this](std::int32_t from, std::int32_t to, std::int32_t n) { calls.emplace_back("copy", from, to, n); }};
  }

  QTableWidget& grid() { return *form.findChild<QTableWidget*>("DevicesGrid"); }
  QString cell(int row, int column) { return grid().item(row, column)->text(); }
  void click(const char* button) { QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton); }
  void pressRow(int row) {
    QTableWidget& view = grid();
    // The click goes to the viewport at the centre of the name cell, where the view takes its
    // mouse events, so the grid receives the press as it would from a user.
    const QRect rect = view.visualItemRect(view.item(row, kNameColumn));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& fixture : rig.club.fixtures) all.push_back(fixture->name);
    return all;
  }
  std::vector<int> litSwitches() {
    std::vector<int> lit;
    for (int k = 1; k <= 9; ++k) {
      const QByteArray name = QStringLiteral("AddressSwitch%1").arg(k).toUtf8();
      if (accessibleChild(form, name.constData())->state().checked) lit.push_back(k);
    }
    return lit;
  }
  QAccessibleInterface* mapCell(int universe, int channel) {
    const QByteArray name = QStringLiteral("Universe%1Map").arg(universe).toUtf8();
    // Each universe map is 20 channels wide, so channel 42 sits at row (42 - 1) / 20 = 2, column
    // (42 - 1) % 20 = 1.
    return accessibleChild(form, name.constData())->tableInterface()->cellAt((channel - 1) / 20, (channel - 1) % 20);
  }
  QColor mapColour(int universe, int channel) {
    const QByteArray name = QStringLiteral("Universe%1Map").arg(universe).toUtf8();
    QAbstractItemModel& model = *form.findChild<QTableView*>(name.constData())->model();
    return model.index((channel - 1) / 20, (channel - 1) % 20).data(Qt::BackgroundRole).value<QColor>();
  }

  FloorRig rig;
  LuStoredGroups groups;
  std::vector<std::string> pages;
  IconArea area{1, 900, 65};
  LuInstallMemory memory;
  std::vector<Call> calls;
  // Declared last, so the club, library, groups, pages, area, memory and recorder it is given all
  // exist before it is made; moving it up would build it over unconstructed members.
  TClubForm form{{rig.club, rig.library, groups, pages, area, memory, recorder()}, nullptr};
};

template <class T>
T& inModal(QWidget& modal, const char* name) {
  return *modal.findChild<T*>(name);
}

void typeInto(QWidget& modal, const char* name, const QString& text) {
  auto& edit = inModal<QLineEdit>(modal, name);
  // Selecting first makes the typed text replace the field's contents instead of adding to them.
  edit.selectAll();
  QTest::keyClicks(&edit, text);
}

void clickIn(QWidget& modal, const char* name) {
  QTest::mouseClick(&inModal<QPushButton>(modal, name), Qt::LeftButton);
}

// The colour a map gives the channels of the selected fixture, as the asserts expect.
const QColor kGreen(0, 128, 0);

}  // namespace

class ClubFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheDemoClubWithItsMapsAndSwitches() {
    DemoShow demo;
    ClubWindow window(demo.rig, demo.groups, demo.config.pageCaptions);
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QCOMPARE(window.form.windowTitle(), "DMX configuration");
    const LuClub& club = window.rig.club;
    QCOMPARE(window.grid().rowCount(), static_cast<int>(club.count()));
    int second = -1;
    for (std::size_t i = 0; i < club.count(); ++i) {
      const LuClubDevice& fixture = *club.at(i);
      const int row = static_cast<int>(i);
      QCOMPARE(window.cell(row, kNameColumn), QString::fromStdString(fixture.name));
      QCOMPARE(window.cell(row, kDeviceColumn), QString::fromStdString(LuClub::typeOf(fixture).name));
      const bool boxes = window.grid().item(row, kPanColumn)->flags().testFlag(Qt::ItemIsUserCheckable);
      QCOMPARE(boxes, LuClub::typeOf(fixture).panTilt.active);
      // Keeps the first row that starts past 512, so the second universe's map gets checked.
      if (second < 0 && fixture.start > 512) second = row;
    }
    QVERIFY(second >= 0);
    QVERIFY(window.grid().width() > window.grid().horizontalHeader()->length() + 10);  // room for the scroll bar

    window.grid().setCurrentCell(second, kNameColumn);
    const LuClubDevice& selected = *club.at(static_cast<std::size_t>(second));
    const int channel = static_cast<int>(selected.startInUniverse());
    QCOMPARE(window.mapColour(1, channel), kGreen);
    QCOMPARE(window.mapCell(1, channel)->text(QAccessible::Name),
             QStringLiteral("Channel %1: %2 (selected)").arg(channel).arg(QString::fromStdString(selected.name)));
    QCOMPARE(window.mapColour(0, 1), window.form.palette().color(QPalette::Highlight));
    QCOMPARE(window.mapCell(0, 512)->text(QAccessible::Name), "Channel 512: free");
    QCOMPARE(window.mapColour(0, 512), window.form.palette().color(QPalette::Base));
    QVERIFY(!window.litSwitches().empty());
    SaveScreenshot(window.form, "club-editor.png");
  }

  // Switch k stands for 2^(k-1) of the start within its universe. Second is at 1 there and lights
  // switch 1. Edge at 512 would need a tenth switch and lights none. Mover at 20 = 16 + 4 lights
  // switches 5 and 3.
  void addressSwitchesShowTheStartWithinItsUniverse() {
    ClubWindow window;
    window.grid().setCurrentCell(3, kNameColumn);
    QCOMPARE(window.litSwitches(), (std::vector<int>{1}));
    window.grid().setCurrentCell(2, kNameColumn);
    QCOMPARE(window.litSwitches(), std::vector<int>());
    window.grid().setCurrentCell(1, kNameColumn);
    QCOMPARE(window.litSwitches(), (std::vector<int>{3, 5}));
  }

  void addInstallsWhatTheDialogAsks() {
    ClubWindow window;
    WhenModalShows([](QWidget& modal) {
      // Row 0 picks the first type, Six, with 6 channels. Three fixtures from address 30 therefore
      // start at 30, 36 and 42, and are named PAR_5 to PAR_7 from start index 5; the last one
      // becomes current.
      inModal<QTableWidget>(modal, "AvailableDevicesGrid").setCurrentCell(0, 1);
      typeInto(modal, "NameEdit", "PAR");
      inModal<QSpinBox>(modal, "CountEdit").setValue(3);
      inModal<QSpinBox>(modal, "StartIndexEdit").setValue(5);
      typeInto(modal, "StartAddressEdit", "30");
      clickIn(modal, "OkBtn");
    });
    window.click("AddBtn");
    QCOMPARE(window.names(), (std::vector<std::string>{"Spot", "Mover", "Edge", "Second", "PAR_5", "PAR_6", "PAR_7"}));
    QCOMPARE(window.rig.club.at(4)->start, 30);
    QCOMPARE(window.rig.club.at(6)->start, 42);
    QCOMPARE(window.grid().rowCount(), 7);
    QCOMPARE(window.grid().currentRow(), 6);
    QCOMPARE(window.cell(6, kStartColumn), "42");
    QCOMPARE(window.mapColour(0, 42), kGreen);
  }

  void anAddressThatIsNotFreeKeepsTheDialogOpen() {
    ClubWindow window;
    // Shared, so the count written inside the dialog's loop is still there when the test reads it.
    auto stayedOpen = std::make_shared<int>(0);
    WhenModalShows([stayedOpen](QWidget& modal) {
      inModal<QTableWidget>(modal, "AvailableDevicesGrid").setCurrentCell(0, 1);
      // Each start must be refused, which keeps the dialog open with the end address in red. For
      // example, 3 overlaps Spot's channels 1 to 6, and 510 would run to 515.
      for (const auto& [universe, start] : {std::pair{0, "3"}, {0, "510"}, {1, "600"}}) {
        inModal<QComboBox>(modal, "UniversCombo").setCurrentIndex(universe);
        typeInto(modal, "StartAddressEdit", start);
        clickIn(modal, "OkBtn");
        const bool red = inModal<QLineEdit>(modal, "EndAddressEdit").palette().color(QPalette::Text) == Qt::red;
        if (modal.isVisible() && red) ++*stayedOpen;
      }
      clickIn(modal, "CancelBtn");
    });
    window.click("AddBtn");
    QCOMPARE(*stayedOpen, 3);
    QCOMPARE(window.rig.club.count(), 4u);
  }

  void addWithAnEmptyLibraryDoesNothing() {
    FloorRig empty;
    ClubWindow window(empty, {});
    auto opened = std::make_shared<bool>(false);
    auto watching = std::make_shared<bool>(true);
    WhenModal([opened, watching](QWidget& modal) {
      // Once the click has returned, the watcher is disarmed, so if no dialog came it leaves any
      // later modal window alone.
      if (!*watching) return true;
      *opened = true;
      modal.close();
      return true;
    });
    window.click("AddBtn");
    *watching = false;
    QVERIFY(!*opened);
    // The grid keeps one row even with no fixtures installed.
    QCOMPARE(window.grid().rowCount(), 1);
    QCOMPARE(window.rig.club.count(), 0u);
  }

  void removeAsksFirst() {
    ClubWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    auto placed = std::make_shared<QPoint>();
    WhenModalShows([placed](QWidget& modal) {
      *placed = modal.pos();
      clickIn(modal, "CancelBtn");
    });
    window.click("RemoveBtn");
    const QRect frame = window.form.geometry();
    // The confirmation sits 100 pixels right of the form's left edge and 100 pixels above its
    // vertical middle.
    QCOMPARE(*placed, QPoint(frame.left() + 100, frame.top() + frame.height() / 2 - 100));
    QCOMPARE(window.rig.club.count(), 4u);
    QVERIFY(window.calls.empty());

    const auto question = AnswerModal("YesOkBtn");
    window.click("RemoveBtn");
    QVERIFY(question->texts.contains("Do you really want to remove device?"));
    QCOMPARE(window.names(), (std::vector<std::string>{"Mover", "Edge", "Second"}));
    // Removing Spot hands over its 6 channels from address 1 and drops address 1 from the Front
    // group.
    QCOMPARE(window.calls, (std::vector<Call>{{"remove", 1, 6, 0}}));
    QCOMPARE(window.groups.groups[0].members, (std::vector<std::int32_t>{20}));
    QCOMPARE(window.grid().rowCount(), 3);
  }

  void propertiesMoveAFixtureAcrossItsOwnRange() {
    ClubWindow window;
    WhenModalShows([](QWidget& modal) {
      typeInto(modal, "StartAddressEdit", "4");
      clickIn(modal, "OkBtn");
    });
    window.click("PropertiesBtn");
    QCOMPARE(window.rig.club.at(0)->start, 4);
    // Spot is current by default. Moving it from 1 to 4 moves its 6 channels, so it now ends at 4
    // + 6 - 1 = 9, and the group member follows to 4.
    QCOMPARE(window.calls, (std::vector<Call>{{"move", 1, 4, 6}}));
    QCOMPARE(window.groups.groups[0].members, (std::vector<std::int32_t>{4, 20}));
    QCOMPARE(window.cell(0, kStartColumn), "4");
    QCOMPARE(window.cell(0, kEndColumn), "9");
    QCOMPARE(window.grid().currentRow(), 0);
  }

  void copiesAreNumberedUntilTheGridIsPressed() {
    ClubWindow window;
    // Three copies of Mover are numbered 1 to 3. Pressing the grid again restarts the numbering,
    // so the fourth copy is Mover 1 again. The first copy goes to address 7, right after Spot's
    // channels 1 to 6, and its channel data is copied from 20.
    window.pressRow(1);
    for (int i = 0; i < 3; ++i) window.click("CopyBtn");
    window.pressRow(1);
    window.click("CopyBtn");
    QCOMPARE(window.names(),
             (std::vector<std::string>{"Spot", "Mover", "Edge", "Second", "Mover 1", "Mover 2", "Mover 3", "Mover 1"}));
    QCOMPARE(window.rig.club.at(4)->start, 7);
    QCOMPARE(window.calls.front(), (Call{"copy", 20, 7, 6}));
    QCOMPARE(window.grid().rowCount(), 8);
    QCOMPARE(window.grid().currentRow(), 1);
  }

  void panTiltBoxesToggleTheFlags() {
    ClubWindow window;
    QTableWidget& grid = window.grid();
    QVERIFY(!grid.item(0, kPanColumn)->data(Qt::CheckStateRole).isValid());
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    grid.setFocus();
    // Space on the current Tilt cell toggles that box from the keyboard.
    grid.setCurrentCell(1, kTiltColumn);
    QTest::keyClick(&grid, Qt::Key_Space);
    QVERIFY(window.rig.club.at(1)->tiltInvert);
    // The click must land on the check box itself, so the indicator's rectangle is computed the
    // way the style lays it out in that cell.
    const QRect box = grid.visualItemRect(grid.item(1, kSwapColumn));
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.rect = box;
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect indicator = grid.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &grid);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, indicator.center());
    QVERIFY(window.rig.club.at(1)->panTiltSwap);
    QVERIFY(!window.rig.club.at(1)->panInvert);
  }

  void escapeCloses() {
    ClubWindow window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QTest::keyClick(&window.form, Qt::Key_Escape);
    QVERIFY(!window.form.isVisible());
  }

  void aScreenReaderReadsAndOperatesTheWindow() {
    ClubWindow window;
    QCOMPARE(accessibilityProblems(window.form), QStringList());
    QCOMPARE(accessibleChild(window.form, "DevicesGrid")->text(QAccessible::Name), "Installed devices");
    QCOMPARE(accessibleChild(window.form, "Universe1Map")->text(QAccessible::Name), "Universe 1");
    QCOMPARE(window.mapCell(0, 1)->text(QAccessible::Name), "Channel 1: Spot (selected)");
    QCOMPARE(window.mapCell(0, 20)->text(QAccessible::Name), "Channel 20: Mover");
    QAccessibleInterface* first = accessibleChild(window.form, "AddressSwitch1");
    QCOMPARE(first->role(), QAccessible::CheckBox);
    QCOMPARE(first->text(QAccessible::Name), "Address switch 1");
    QVERIFY(first->state().checked);
    // Pressing Copy through the accessible action copies Spot, the current fixture. The result is
    // polled because the action need not take effect before this call returns.
    accessibleChild(window.form, "CopyBtn")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(window.names().back(), std::string("Spot 1"));
  }
};

int runClubFormTests(int argc, char** argv) {
  ClubFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ClubFormTest.moc"
