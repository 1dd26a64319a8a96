/*
 * Tests TValueList, a widget that edits a channel-to-value map together with an active flag.
 * ListRig fills a LuChValue with two pairs and hosts a TValueList over it. Each test builds a
 * fresh rig, drives the widget through clicks, cell editing and accessibility actions, then checks
 * both the grid and the map underneath. ChooseChannelAt and AnswerModal only register answers for
 * dialogs, so each must be called before the click that opens its dialog.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "library/fChannelDlg.h"
#include "library/frValueList.h"
#include "support/GuiTesting.h"

namespace {

// Blackout on channels 2 and 5.
struct ListRig {
  // The map is filled before the list is built, and the tests read the grid right away without a
  // refresh, so the widget shows both pairs and starts enabled.
  ListRig() {
    values.active = true;
    values.set(2, 10);
    values.set(5, 50);
    // The layout is parented to host, so the list is sized inside the host window that showActive
    // brings up.
    auto* layout = new QVBoxLayout(&host);
    list = new TValueList(values, "Blackout", &host);
    list->setObjectName("BlackoutList");
    layout->addWidget(list);
  }

  // The grid is looked up by object name on each call instead of being kept in a member.
  QTableWidget& grid() { return childOf<QTableWidget>(host, "ValuesGrid"); }

  // Members are destroyed in reverse order, so host, and the list parented to it, go before
  // values.
  LuChValue values;
  QWidget host;
  // Owned by host as a Qt child and never deleted here.
  TValueList* list;
};

// Answers the channel dialog with the channel shown at that position, after noting what it offered.
std::shared_ptr<QStringList> ChooseChannelAt(int position, const char* button = "OkBtn") {
  // Shared so that the caller and the handler, which runs later when the dialog opens, both see
  // the same list after this function has returned.
  auto offered = std::make_shared<QStringList>();
  WhenModal([=](QWidget& modal) {
    // The handler answers false for any modal window that is not a TChannelDlgForm.
    if (qobject_cast<TChannelDlgForm*>(&modal) == nullptr) return false;
    auto& combo = childOf<QComboBox>(modal, "ChannelCombo");
    for (int i = 0; i < combo.count(); ++i) *offered << combo.itemText(i);
    // The position indexes the offered list, not a channel: with channels 2 and 5 in use the list
    // starts 1, 3, 4, 6, so position 2 picks channel 4.
    combo.setCurrentIndex(position);
    Click(modal, button);
    return true;
  });
  return offered;
}

}  // namespace

class ValueListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsThePairsInChannelOrder() {
    ListRig rig;
    QCOMPARE(rig.list->title(), "Blackout");
    QCOMPARE(ColumnOf(rig.grid(), 0), (QStringList{"2", "5"}));
    QCOMPARE(ColumnOf(rig.grid(), 1), (QStringList{"10", "50"}));
    // The channel column is read-only and only the value column can be edited.
    QVERIFY(!rig.grid().item(0, 0)->flags().testFlag(Qt::ItemIsEditable));
    QVERIFY(rig.grid().item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
  }

  void gridAndButtonsAreUsableOnlyWhileActive() {
    ListRig rig;
    const auto usable = [&] {
      QStringList enabled;
      for (const char* name : {"ValuesGrid", "AddBtn", "RemoveBtn"})
        if (childOf<QWidget>(rig.host, name).isEnabled()) enabled << name;
      return enabled;
    };
    QCOMPARE(usable(), (QStringList{"ValuesGrid", "AddBtn", "RemoveBtn"}));
    // One click on ActiveChk flips values.active and enables or disables the grid and both buttons
    // together.
    Click(rig.host, "ActiveChk");
    QVERIFY(!rig.values.active);
    QCOMPARE(usable(), QStringList());
    Click(rig.host, "ActiveChk");
    QVERIFY(rig.values.active);
    QCOMPARE(usable(), (QStringList{"ValuesGrid", "AddBtn", "RemoveBtn"}));
  }

  void addOffersTheFreeChannelsAndSelectsTheNewRow() {
    ListRig rig;
    const auto offered = ChooseChannelAt(2);
    Click(rig.host, "AddBtn");
    // The dialog offers every channel except those already in the map; the test expects 254 with
    // two in use.
    QCOMPARE(offered->size(), 254);
    QCOMPARE(offered->mid(0, 4), (QStringList{"1", "3", "4", "6"}));
    // New pairs start at value 0, and std::map keeps them in channel order, so channel 4 lands
    // between 2 and 5 and its row, index 1, becomes current.
    QCOMPARE(rig.values.channelValues, (std::map<std::int32_t, std::uint8_t>{{2, 10}, {4, 0}, {5, 50}}));
    QCOMPARE(ColumnOf(rig.grid(), 0), (QStringList{"2", "4", "5"}));
    QCOMPARE(rig.grid().currentRow(), 1);

    // With Cancel nothing is added, so the count stays at 3.
    ChooseChannelAt(0, "CancelBtn");
    Click(rig.host, "AddBtn");
    QCOMPARE(rig.values.count(), 3u);
  }

  void removeDeletesTheCurrentRowsPair() {
    ListRig rig;
    // Row 1 holds channel 5; once it is removed, channel 2's row is the one the second click
    // removes.
    rig.grid().setCurrentCell(1, 1);
    Click(rig.host, "RemoveBtn");
    QCOMPARE(rig.values.channelValues, (std::map<std::int32_t, std::uint8_t>{{2, 10}}));
    Click(rig.host, "RemoveBtn");
    QCOMPARE(rig.values.count(), 0u);
    QCOMPARE(rig.grid().rowCount(), 0);
    // With no rows left, Remove is disabled.
    QVERIFY(!childOf<QPushButton>(rig.host, "RemoveBtn").isEnabled());
  }

  void typedValuesInRangeAreTaken() {
    ListRig rig;
    // The page must be shown and active before the cell editor can take typed keys.
    QVERIFY(showActive(rig.host));
    // Surrounding spaces and a leading plus sign are accepted, and the cell shows the value as a
    // plain number, so " 255 " reads back as "255".
    for (const auto& [typed, expected] : {std::pair{"0", 0}, {" 255 ", 255}, {"+7", 7}}) {
      TypeIntoCell(rig.grid(), 1, 1, typed);
      QTRY_COMPARE(rig.grid().item(1, 1)->text(), QString::number(expected));
      QCOMPARE(rig.values.channelValues.at(5), expected);
    }
    // Only row 1, channel 5, is edited, so channel 2 keeps its value.
    QCOMPARE(rig.values.channelValues.at(2), 10);
  }

  // Each data row runs the next test once with that text.
  void typedValuesOutOfRangeAreRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("256") << "256";
    QTest::newRow("negative") << "-1";
    QTest::newRow("not a number") << "x7";
    QTest::newRow("emptied") << "";
  }

  void typedValuesOutOfRangeAreRefused() {
    QFETCH(QString, typed);
    ListRig rig;
    QVERIFY(showActive(rig.host));
    // The answer is registered before typing, so the error box that opens when the edit commits
    // gets its OK click.
    const auto message = AnswerModal("YesOkBtn");
    TypeIntoCell(rig.grid(), 1, 1, typed);
    QTRY_VERIFY(message->answered);
    QVERIFY(message->texts.join('\n').contains("Invalid DMX value\nValid values: 0-255"));
    // The cell falls back to the old 50 and the map keeps both original pairs.
    QTRY_COMPARE(rig.grid().item(1, 1)->text(), "50");
    QCOMPARE(rig.values.channelValues, (std::map<std::int32_t, std::uint8_t>{{2, 10}, {5, 50}}));
  }

  void readersFindTheControlsByListAndCaption() {
    ListRig rig;
    QVERIFY(showActive(rig.host));
    QVERIFY2(accessibilityProblems(rig.host).isEmpty(), qPrintable(accessibilityProblems(rig.host).join("; ")));
    // Accessible names join the list title with each control's caption.
    QCOMPARE(childOf<QPushButton>(rig.host, "AddBtn").accessibleName(), "Blackout Add");
    QCOMPARE(rig.grid().accessibleName(), "Blackout");
    auto& active = childOf<QCheckBox>(rig.host, "ActiveChk");
    QCOMPARE(active.accessibleName(), "Blackout Active");
    QVERIFY(accessiblyChecked(active));
    // The accessibility action toggles the check box the same way a mouse click does, clearing
    // values.active.
    actAccessibly(active);
    QVERIFY(!rig.values.active);
    QVERIFY(!accessiblyChecked(active));
    SaveScreenshot(rig.host, "value-list.png");
  }
};

// qExec runs the private slots in order, each data-driven one once per data row, and returns the
// number of failures.
int runValueListTests(int argc, char** argv) {
  ValueListTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ValueListTest.moc"
