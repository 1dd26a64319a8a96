/*
 * Checks the dimmers page. Each test builds a two-entry LuDimmers list with a TDimmersFrame over
 * it, then reads or edits the "DimmersGrid" table and clicks Add or Remove, checking both the grid
 * and the list. Typed cells that are in range are written into the entry. Typed cells that are out
 * of range raise a modal "Invalid DMX value" message, get their old text back and leave the list
 * equal to a copy taken beforehand.
 */
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "library/frDimmers.h"
#include "support/GuiTesting.h"

namespace {

// Grid column indices in left-to-right order, matching the headers checked in showsOneRowPerEntry.
enum Column { kNumber, kName, kChannel, kMin, kMax, kIntensity };

// Min and max are fixed at 10 and 200, so only name, channel and intensity differ between entries.
LuDimm entry(const char* name, std::int32_t channel, bool intensity) {
  LuDimm dimm;
  dimm.name = name;
  dimm.channel = channel;
  dimm.min = 10;
  dimm.max = 200;
  dimm.intensity = intensity;
  return dimm;
}

// Red on 4 scaled by the intensity, Fan on 9.
struct DimmersRig {
  // The page is built over the still-empty list, because dimmers is declared before page.
  // refreshFromType is what fills the grid after the entries are added.
  DimmersRig() {
    dimmers.add(entry("Red", 4, true));
    dimmers.add(entry("Fan", 9, false));
    page.refreshFromType();
  }

  QTableWidget& grid() { return childOf<QTableWidget>(page, "DimmersGrid"); }

  LuDimmers dimmers;
  // The parent is nullptr, so the rig owns the page as a plain member.
  TDimmersFrame page{dimmers, nullptr};
};

}  // namespace

class DimmersFrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsOneRowPerEntry() {
    DimmersRig rig;
    QCOMPARE(ColumnOf(rig.grid(), kNumber), (QStringList{"1", "2"}));
    QCOMPARE(ColumnOf(rig.grid(), kName), (QStringList{"Red", "Fan"}));
    QCOMPARE(ColumnOf(rig.grid(), kChannel), (QStringList{"4", "9"}));
    QCOMPARE(ColumnOf(rig.grid(), kMin), (QStringList{"10", "10"}));
    QCOMPARE(ColumnOf(rig.grid(), kMax), (QStringList{"200", "200"}));
    QCOMPARE(rig.grid().item(0, kIntensity)->checkState(), Qt::Checked);
    QCOMPARE(rig.grid().item(1, kIntensity)->checkState(), Qt::Unchecked);
    QStringList headers;
    for (int column = 0; column < rig.grid().columnCount(); ++column)
      headers << rig.grid().horizontalHeaderItem(column)->text();
    QCOMPARE(headers, (QStringList{"No.", "Name", "Channel", "Min", "Max", "Intens."}));
  }

  // A new entry is appended at the end, active, on the current row's channel plus one, and becomes
  // the current row. With Red on 4 current, the first Add gives 5; with that new row current, the
  // second Add gives 6.
  void addPutsTheNewEntryOnTheChannelAfterTheCurrentRow() {
    DimmersRig rig;
    rig.grid().setCurrentCell(0, kName);
    Click(rig.page, "AddBtn");
    QCOMPARE(rig.dimmers.entries.size(), 3u);
    QCOMPARE(rig.dimmers.entries[2].channel, 5);
    QVERIFY(rig.dimmers.entries[2].active);
    QCOMPARE(rig.grid().currentRow(), 2);
    Click(rig.page, "AddBtn");
    QCOMPARE(rig.dimmers.entries[3].channel, 6);
  }

  // Clicking until Add disables shows the list stops at 32 entries, with one grid row per entry.
  void addStopsAt32Entries() {
    DimmersRig rig;
    while (childOf<QPushButton>(rig.page, "AddBtn").isEnabled()) Click(rig.page, "AddBtn");
    QCOMPARE(rig.dimmers.entries.size(), 32u);
    QCOMPARE(rig.grid().rowCount(), 32);
  }

  // After a removal the row numbers are recomputed, so Fan becomes row "1". With the list empty,
  // Remove is disabled and Add starts at channel 1.
  void removeTakesTheCurrentRowsEntry() {
    DimmersRig rig;
    rig.grid().setCurrentCell(0, kName);
    Click(rig.page, "RemoveBtn");
    QCOMPARE(rig.dimmers.entries.size(), 1u);
    QCOMPARE(rig.dimmers.entries[0].name, "Fan");
    QCOMPARE(ColumnOf(rig.grid(), kNumber), QStringList{"1"});
    Click(rig.page, "RemoveBtn");
    QVERIFY(rig.dimmers.entries.empty());
    QVERIFY(!childOf<QPushButton>(rig.page, "RemoveBtn").isEnabled());
    Click(rig.page, "AddBtn");
    QCOMPARE(rig.dimmers.entries.size(), 1u);
    QCOMPARE(rig.dimmers.entries[0].channel, 1);
  }

  // Channel 256 and min 0 are the edges of the accepted ranges, and " 255" shows that leading
  // blanks are trimmed. QTRY_COMPARE waits because the cell's text may be rewritten only after the
  // edit is committed.
  void typedNamesAndNumbersInRangeAreTaken() {
    DimmersRig rig;
    QVERIFY(showActive(rig.page));
    TypeIntoCell(rig.grid(), 1, kName, "Smoke fan");
    TypeIntoCell(rig.grid(), 1, kChannel, "256");
    TypeIntoCell(rig.grid(), 1, kMin, "0");
    TypeIntoCell(rig.grid(), 1, kMax, " 255");
    const LuDimm& fan = rig.dimmers.entries[1];
    QCOMPARE(fan.name, "Smoke fan");
    QCOMPARE(fan.channel, 256);
    QCOMPARE(fan.min, 0);
    QCOMPARE(fan.max, 255);
    QTRY_COMPARE(rig.grid().item(1, kMax)->text(), "255");
  }

  // Each range string starts with a space so that, once the message lines are joined with '\n', it
  // reads "Valid values: 1-256"; kept is the cell text from before the edit.
  void typedNumbersOutOfRangeAreRefused_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("kept");
    QTest::newRow("channel 0") << int(kChannel) << "0"
                               << " 1-256"
                               << "9";
    QTest::newRow("channel 257") << int(kChannel) << "257"
                                 << " 1-256"
                                 << "9";
    QTest::newRow("min 256") << int(kMin) << "256"
                             << " 0-255"
                             << "10";
    QTest::newRow("max text") << int(kMax) << "full"
                              << " 0-255"
                              << "200";
  }

  void typedNumbersOutOfRangeAreRefused() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, range);
    QFETCH(QString, kept);
    DimmersRig rig;
    // A whole copy is taken so the check at the end uses LuDimmers' operator== over every entry,
    // not just the edited field.
    const LuDimmers before = rig.dimmers;
    QVERIFY(showActive(rig.page));
    // The answer is set up before typing, because the message is modal and would otherwise block
    // the test.
    const auto message = AnswerModal("YesOkBtn");
    TypeIntoCell(rig.grid(), 1, column, typed);
    QTRY_VERIFY(message->answered);
    QVERIFY2(message->texts.join('\n').contains("Invalid DMX value\nValid values:" + range),
             qPrintable(message->texts.join('\n')));
    QTRY_COMPARE(rig.grid().item(1, column)->text(), kept);
    QVERIFY(rig.dimmers == before);
  }

  // Setting a cell's check state writes to that row's entry at once, and changing one row leaves
  // the other row's flag as it was.
  void theIntensColumnTogglesTheIntensityFlag() {
    DimmersRig rig;
    rig.grid().item(1, kIntensity)->setCheckState(Qt::Checked);
    QVERIFY(rig.dimmers.entries[1].intensity);
    rig.grid().item(0, kIntensity)->setCheckState(Qt::Unchecked);
    QVERIFY(!rig.dimmers.entries[0].intensity);
    QVERIFY(rig.dimmers.entries[1].intensity);
  }

  void readersFindEveryControl() {
    DimmersRig rig;
    QVERIFY(showActive(rig.page));
    QVERIFY2(accessibilityProblems(rig.page).isEmpty(), qPrintable(accessibilityProblems(rig.page).join("; ")));
    QCOMPARE(rig.grid().accessibleName(), "Dimmers");
    SaveScreenshot(rig.page, "dimmers-page.png");
    actAccessibly(childOf<QPushButton>(rig.page, "AddBtn"));
    // QTRY_COMPARE waits because the accessibility action may be delivered through the event loop.
    QTRY_COMPARE(rig.dimmers.entries.size(), 3u);
  }
};

int runDimmersFrameTests(int argc, char** argv) {
  DimmersFrameTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DimmersFrameTest.moc"
