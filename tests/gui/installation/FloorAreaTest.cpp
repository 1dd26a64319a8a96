/*
 * Tests the floor area widget over the sample fixtures: a tab page per page caption, icon
 * placement, and selecting by click, band and group button. It also covers moving icons by
 * Ctrl-drag or in movement mode, the group menu, and the group panel's width. ShownArea builds
 * rig, config, icons, groups and area in member order and saves groups to a file in a temporary
 * folder. A test that changes the stored groups calls rebuildGroups before the area shows them.
 */
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "FloorShow.h"
#include "Suites.h"
#include "installation/GroupButtons.h"
#include "installation/Icons.h"
#include "installation/frFloors.h"
#include "support/GuiTesting.h"
#include "support/TestFiles.h"

namespace {

using Indices = std::vector<std::size_t>;

// The area over the sample fixtures, shown on a screen of its own.
struct ShownArea {
  explicit ShownArea(FloorRig shownRig = floorRig(), ProjectConfig shownConfig = floorConfig())
      : rig(std::move(shownRig)), config(std::move(shownConfig)) {
    area.resize(900, 500);
    // Icons are laid out from the club and config before the group buttons are made, then the area
    // is shown at 900 by 500.
    area.rebuild(rig.club, config);
    area.rebuildGroups();
    area.show();
  }

  QWidget& icon(std::size_t index) { return *area.findChild<QWidget*>(QStringLiteral("FloorIcon%1").arg(index)); }
  QWidget& page(int index) { return *area.findChild<QWidget*>(QStringLiteral("FloorPage%1").arg(index)); }
  QWidget& groupButton(std::size_t index) {
    return *area.findChild<QWidget*>(QStringLiteral("GroupButton%1").arg(index));
  }
  std::vector<int> groupStates() const {
    std::vector<int> states;
    for (const LuGroup& button : groups.buttons) states.push_back(button.state);
    return states;
  }

  TempDir dir;
  FloorRig rig;
  ProjectConfig config;
  LuIcons icons;
  LuStoredGroups stored;
  // Groups are saved to this file, which tests load again to check that each change was written.
  LuGroups groups{stored, icons, dir / "groups.qv7"};
  // Declared after icons and groups, which it is built over.
  TFloorArea area{icons, groups};
};

}  // namespace

class FloorAreaTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsOnePagePerCaptionAndEachIconOnItsPage() {
    ShownArea shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    auto* pages = shown.area.findChild<QTabWidget*>("PageControl");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(1), "Bar");
    QCOMPARE(shown.icon(3).parentWidget(), &shown.page(1));
    QCOMPARE(shown.icon(1).parentWidget(), &shown.page(0));
    QCOMPARE(shown.icon(1).geometry(), QRect(200, 50, 80, 85));
    QCOMPARE(shown.area.findChild<QWidget*>("GroupPanel")->width(), 65);
  }

  void clicksToggleIconsAndSayTheSelectionChanged() {
    ShownArea shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    QSignalSpy changes(&shown.area, &TFloorArea::selectionChanged);
    QTest::mouseClick(&shown.icon(0), Qt::LeftButton);
    QTest::mouseClick(&shown.icon(1), Qt::LeftButton);
    QTest::mouseClick(&shown.icon(2), Qt::LeftButton);
    QCOMPARE(shown.icons.selection, (Indices{0, 1, 2}));
    QCOMPARE(shown.icons.icons[1].state, 2);
    QTest::mouseClick(&shown.icon(1), Qt::LeftButton);
    QCOMPARE(shown.icons.selection, (Indices{0, 2}));
    // Four clicks give four signals, the deselecting one included.
    QCOMPARE(changes.count(), 4);
  }

  void aBandOnThePageSelectsTheIconsInsideAndCtrlStartsAfresh() {
    ShownArea shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    QWidget& page = shown.page(0);
    QTest::mouseClick(&shown.icon(2), Qt::LeftButton);
    // Dragged from lower right to upper left over the centres of A 1 and B 7.
    QTest::mousePress(&page, Qt::LeftButton, {}, QPoint(260, 200));
    QTest::mouseMove(&page, QPoint(200, 120));
    QTest::mouseRelease(&page, Qt::LeftButton, {}, QPoint(120, 20));
    // Icons taken in by the band follow the one already selected, so the order is 2, 0, 1.
    QCOMPARE(shown.icons.selection, (Indices{2, 0, 1}));

    // With Ctrl the band replaces the selection: only icons 1 and 2 lie inside it, and icon 0
    // drops back to state 1.
    QTest::mousePress(&page, Qt::LeftButton, Qt::ControlModifier, QPoint(220, 20));
    QTest::mouseRelease(&page, Qt::LeftButton, Qt::ControlModifier, QPoint(600, 200));
    QCOMPARE(shown.icons.selection, (Indices{1, 2}));
    QCOMPARE(shown.icons.icons[0].state, 1);
  }

  void ctrlDragMovesTheSelectionAndStoresItOnRelease() {
    ShownArea shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    QTest::mouseClick(&shown.icon(0), Qt::LeftButton);
    QTest::mouseClick(&shown.icon(1), Qt::LeftButton);
    QWidget& grabbed = shown.icon(0);
    QTest::mousePress(&grabbed, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    // The drag offset is (40, 30) - (10, 10) = (30, 20), so icon 1 shows at 200 + 30, 50 + 20
    // while its fixture still holds 200 until the release.
    QTest::mouseMove(&grabbed, QPoint(40, 30));
    QCOMPARE(shown.icon(1).pos(), QPoint(230, 70));
    QCOMPARE(shown.rig.club.fixtures[1]->iconX, 200);
    QTest::mouseRelease(&grabbed, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
    // On release every selected fixture stores its moved place (icon 0 goes from 100 to 130),
    // while unselected fixture 2 keeps 300.
    QCOMPARE(shown.rig.club.fixtures[0]->iconX, 130);
    QCOMPARE(shown.rig.club.fixtures[1]->iconX, 230);
    QCOMPARE(shown.rig.club.fixtures[1]->iconY, 70);
    QCOMPARE(shown.rig.club.fixtures[2]->iconX, 300);
    QCOMPARE(shown.icons.selection, (Indices{0, 1}));
  }

  void movementModeDragsOneIcon() {
    ShownArea shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    shown.icons.setMovementMode(true);
    // The icons are refreshed so they take on the new mode before the drag.
    shown.area.refreshIcons();
    QWidget& grabbed = shown.icon(2);
    QTest::mousePress(&grabbed, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&grabbed, QPoint(5, 105));
    QTest::mouseRelease(&grabbed, Qt::LeftButton, {}, QPoint(5, 5));
    // In movement mode only the grabbed icon moves, 100 down from 50 to 150, and nothing gets
    // selected.
    QCOMPARE(shown.rig.club.fixtures[2]->iconY, 150);
    QCOMPARE(shown.rig.club.fixtures[1]->iconY, 50);
    QVERIFY(shown.icons.selection.empty());
  }

  void groupClicksFollowMultiAndSolo() {
    ShownArea shown;
    // Members are start addresses, so G1 holds fixtures 0 and 1 and G2 holds fixtures 1 and 2.
    shown.stored.groups = {{0, "G1", bitmapPicture(Qt::red), {1, 7}}, {1, "G2", {}, {7, 13}}};
    shown.area.rebuildGroups();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    QSignalSpy changes(&shown.area, &TFloorArea::selectionChanged);
    auto* multi = shown.area.findChild<QPushButton*>("MultiBtn");
    QCOMPARE(multi->text(), "Multi");

    QTest::mouseClick(&shown.groupButton(0), Qt::LeftButton);
    QTest::mouseClick(&shown.groupButton(1), Qt::LeftButton);
    // In multi mode group clicks add up: the union of both groups is selected and both buttons
    // show state 3.
    QCOMPARE(shown.icons.selection, (Indices{0, 1, 2}));
    QCOMPARE(shown.groupStates(), (std::vector<int>{3, 3}));

    QTest::mouseClick(multi, Qt::LeftButton);
    QVERIFY(shown.groups.solo);
    QCOMPARE(multi->text(), "Solo");
    QTest::mouseClick(&shown.groupButton(0), Qt::LeftButton);  // active: its fixtures go
    QTest::mouseClick(&shown.groupButton(0), Qt::LeftButton);
    // In solo mode the second click on G1 leaves only its fixtures selected, and G2 falls back to
    // state 1.
    QCOMPARE(shown.icons.selection, (Indices{0, 1}));
    QCOMPARE(shown.groupStates(), (std::vector<int>{3, 1}));
    QCOMPARE(changes.count(), 4);
  }

  void rightClickOnAnIconCreatesAGroupOfTheSelection() {
    ShownArea shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    QTest::mouseClick(&shown.icon(2), Qt::LeftButton);
    QTest::mouseClick(&shown.icon(1), Qt::LeftButton);
    const auto nameForm = AnswerModal("OkBtn");
    QTest::mouseClick(&shown.icon(1), Qt::RightButton);
    // The name dialog is accepted unchanged, so the group gets the default name. Its members are
    // the selected start addresses in selection order, and its picture matches that of library
    // type 0.
    QVERIFY(nameForm->answered);
    QCOMPARE(shown.stored.groups.size(), 1u);
    QCOMPARE(shown.stored.groups[0].name, std::string("Grupa1"));
    QCOMPARE(shown.stored.groups[0].members, (std::vector<std::int32_t>{13, 7}));
    QCOMPARE(shown.stored.groups[0].picture, shown.rig.library.at(0)->picture);
    LuStoredGroups saved;
    saved.load(shown.dir / "groups.qv7");
    QCOMPARE(saved.groups, shown.stored.groups);
    QVERIFY(shown.area.findChild<QWidget*>("GroupButton0") != nullptr);

    const auto cancelled = AnswerModal("CancelBtn");
    // Cancelling the name dialog creates no group.
    QTest::mouseClick(&shown.icon(0), Qt::RightButton);
    QVERIFY(cancelled->answered);
    QCOMPARE(shown.stored.groups.size(), 1u);
  }

  void theGroupMenuActsOnTheRightClickedGroup() {
    ShownArea shown;
    shown.stored.groups = {{0, "G1", {}, {1}}, {1, "G2", {}, {7}}, {2, "G3", {}, {13}}};
    shown.area.rebuildGroups();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    auto* menu = shown.area.findChild<QMenu*>("GroupMenu");
    QTest::mouseClick(&shown.groupButton(1), Qt::RightButton);
    // The right-clicked button's index is kept in menuGroup, which the menu's actions then act on.
    QCOMPARE(shown.groups.menuGroup, 1);
    // The menu may appear only after the click returns, so its visibility is polled.
    QTRY_VERIFY(menu->isVisible());
    menu->findChild<QAction*>("MoveUpItem")->trigger();
    menu->close();
    QCOMPARE(shown.stored.groups[0].name, std::string("G2"));

    QTest::mouseClick(&shown.groupButton(2), Qt::RightButton);
    menu->findChild<QAction*>("DeleteGroupItem")->trigger();
    menu->close();
    QCOMPARE(shown.stored.groups.size(), 2u);
    // Deleting G3 rebuilds the buttons, so a third button no longer exists.
    QVERIFY(shown.area.findChild<QWidget*>("GroupButton2") == nullptr);

    QTest::mouseClick(&shown.groupButton(0), Qt::RightButton);
    const auto renamed = AnswerModal("OkBtn");
    menu->findChild<QAction*>("RenameGroupItem")->trigger();
    QVERIFY(renamed->answered);
    menu->close();
    // The rename dialog is accepted with its text untouched, so the name stays G2, and the saved
    // file still matches.
    QCOMPARE(shown.stored.groups[0].name, std::string("G2"));

    LuStoredGroups saved;
    saved.load(shown.dir / "groups.qv7");
    QCOMPARE(saved.groups, shown.stored.groups);
  }

  void theWidthButtonAndAClickOnThePanelToggleItsWidth() {
    ShownArea shown;
    shown.stored.groups.resize(12);
    shown.area.rebuildGroups();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    auto* panel = shown.area.findChild<QWidget*>("GroupPanel");
    // Twelve groups need more than the collapsed 65 pixels.
    QVERIFY(shown.groups.fullWidth > 65);
    QTest::mouseClick(shown.area.findChild<QPushButton*>("GroupWidthBtn"), Qt::LeftButton);
    QCOMPARE(panel->width(), shown.groups.fullWidth);
    // Buttons sit 70 pixels apart, so the twelfth lies in the last column.
    QCOMPARE(shown.groupButton(11).x(), 70 * (shown.groups.columns - 1));
    // A click near the panel's bottom edge collapses it again.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(30, panel->height() - 3));
    QCOMPARE(panel->width(), 65);
  }

  void showsTheDemoShow() {
    DemoShow demo;
    QVERIFY(!demo.rig.club.fixtures.empty());
    ShownArea shown(demo.rig, demo.config);
    shown.stored = demo.groups;
    shown.area.rebuildGroups();
    shown.area.resize(1000, 560);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
    // Clicks at most three icons, only those on the first page, and the first group, so the
    // screenshot shows a selection.
    for (std::size_t i = 0; i < shown.icons.icons.size() && i < 3; ++i)
      if (shown.icons.icons[i].fixture->page == 0) QTest::mouseClick(&shown.icon(i), Qt::LeftButton);
    if (!shown.groups.buttons.empty()) QTest::mouseClick(&shown.groupButton(0), Qt::LeftButton);
    SaveScreenshot(shown.area, "floor-area.png");
    // Painting the area lays out the hidden page too, whose size must not move the icons.
    QCOMPARE(shown.rig.club.fixtures[7]->iconX, 705);
    QCOMPARE(shown.icon(7).x(), 705);
  }
};

int runFloorAreaTests(int argc, char** argv) {
  FloorAreaTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FloorAreaTest.moc"
