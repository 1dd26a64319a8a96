/*
 * Exercises TFloorsForm, the pages dialog, over four page captions with fixtures spread two, one,
 * none and one across them. Each test builds a fresh PagesWindow and drives the grid and buttons
 * by object name. It then checks both what the grid shows and the config and club that the form
 * edits in place. runFloorsFormTests is the suite's entry point.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "FloorShow.h"
#include "Suites.h"
#include "installation/fFloors.h"
#include "support/GuiTesting.h"

namespace {

ProjectConfig fourPages() {
  ProjectConfig config;
  config.pageCaptions = {"Stage", "Bar", "Empty", "Balcony"};
  return config;
}

// Two fixtures on page 0, one on page 1, one on page 3.
FloorRig fixturesOnFourPages() {
  FloorRig rig = floorRig();
  // Moving B 7 to page 1 and A 19 to page 3 leaves page 2 empty, and the remove test relies on
  // that.
  rig.club.fixtures[1]->page = 1;
  rig.club.fixtures[3]->page = 3;
  return rig;
}

// Members initialise in declaration order, so config and rig exist before form takes references to
// them. The 1 makes Bar the active page at start. The findChild results are dereferenced directly,
// so the object names must match the form's.
struct PagesWindow {
  QTableWidget& grid() { return *form.findChild<QTableWidget*>("PagesGrid"); }
  void click(const char* button) { QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton); }
  QString cellText(int row, int column) { return grid().item(row, column)->text(); }

  ProjectConfig config = fourPages();
  FloorRig rig = fixturesOnFourPages();
  TFloorsForm form{config, rig.club, 1, nullptr};
};

}  // namespace

class FloorsFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Column 0 holds the one-based page number, column 1 the caption and column 2 the fixture count,
  // for example 2, 1 and 0 for the first three pages. Count cells can be neither selected nor
  // edited.
  void listsEveryPageWithItsFixtures() {
    PagesWindow window;
    QCOMPARE(window.grid().rowCount(), 4);
    QCOMPARE(window.cellText(3, 0), "4");
    QCOMPARE(window.cellText(3, 1), "Balcony");
    QCOMPARE(window.cellText(0, 2), "2");
    QCOMPARE(window.cellText(1, 2), "1");
    QCOMPARE(window.cellText(2, 2), "0");
    QCOMPARE(window.form.activePage(), 1);
    QVERIFY(!window.grid().item(0, 2)->flags().testFlag(Qt::ItemIsSelectable));
    QVERIFY(!window.grid().item(0, 2)->flags().testFlag(Qt::ItemIsEditable));
  }

  void selectingARowMakesItsPageActive() {
    PagesWindow window;
    window.grid().setCurrentCell(3, 1);
    QCOMPARE(window.form.activePage(), 3);
  }

  // Activating a new row gives the zero-based page 4. Six more clicks would make eleven pages, but
  // the count stays at ten, so the last click adds nothing.
  void addStopsAtTenPagesAndMakesTheNewPageActive() {
    PagesWindow window;
    window.click("AddBtn");
    QCOMPARE(window.grid().rowCount(), 5);
    QCOMPARE(window.form.activePage(), 4);
    QVERIFY(window.config.pageCaptions[4].starts_with("New page "));
    QCOMPARE(window.grid().currentRow(), 4);
    for (int i = 0; i < 6; ++i) window.click("AddBtn");
    QCOMPARE(window.grid().rowCount(), 10);
    QCOMPARE(window.config.pageCaptions.size(), 10u);
  }

  // AnswerModal is set up before the click because the warning is modal. Bar holds a fixture and
  // is refused. Empty is then removed, which shifts A 19 from page 3 down to page 2, so the new
  // third row counts it.
  void removeIsRefusedWhileFixturesAreOnThePage() {
    PagesWindow window;
    const auto warning = AnswerModal("YesOkBtn");
    window.click("RemoveBtn");
    QVERIFY(warning->answered);
    QVERIFY(warning->texts.contains("The device installed in the club can't be deleted!!!"));
    QCOMPARE(window.config.pageCaptions.size(), 4u);
    QCOMPARE(window.grid().rowCount(), 4);

    window.grid().setCurrentCell(2, 1);
    window.click("RemoveBtn");
    QCOMPARE(window.config.pageCaptions, (std::vector<std::string>{"Stage", "Bar", "Balcony"}));
    QCOMPARE(window.grid().rowCount(), 3);
    QCOMPARE(window.rig.club.fixtures[3]->page, 2);
    QCOMPARE(window.cellText(2, 2), "1");
  }

  // The form must be shown and exposed so that focus and keys reach the grid. Return opens a
  // line-edit editor, which takes focus. Return again commits it, and QTRY waits for the commit
  // and for focus to come back. Escape discards the typed text, so the caption stays Scena.
  void namesAreEditedInPlace() {
    PagesWindow window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QTableWidget& grid = window.grid();
    grid.setFocus();
    grid.setCurrentCell(0, 1);
    QTest::keyClick(&grid, Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Scena");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(window.config.pageCaptions[0], std::string("Scena"));
    QTRY_COMPARE(QApplication::focusWidget(), &grid);

    QTest::keyClick(&grid, Qt::Key_Return);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Lost");
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), &grid);
    QCOMPARE(window.config.pageCaptions[0], std::string("Scena"));
    QCOMPARE(window.cellText(0, 1), "Scena");
    SaveScreenshot(window.form, "floors-window.png");
  }
};

// Runs every slot of the suite with the given arguments and returns QTest's exit status.
int runFloorsFormTests(int argc, char** argv) {
  FloorsFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "FloorsFormTest.moc"
