/*
 * Tests TChannelDlgForm, which offers the channels it is given in ChannelCombo and reports the
 * chosen one through channel(). The offered list comes from LuEditChValue::offeredChannels over a
 * set of channel values. Tests check the offered list, the empty case, the placement beside the
 * editor, the OK and Escape results, and accessibility.
 */
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "LibraryWindowTesting.h"
#include "PageTesting.h"
#include "Suites.h"
#include "library/FunctionEdits.h"
#include "library/fChannelDlg.h"
#include "support/GuiTesting.h"

namespace {

// Reads the combo's item texts in display order.
QStringList offeredIn(QDialog& dialog) {
  const QComboBox& combo = childOf<QComboBox>(dialog, "ChannelCombo");
  QStringList offered;
  for (int i = 0; i < combo.count(); ++i) offered << combo.itemText(i);
  return offered;
}

}  // namespace

class ChannelDlgTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Of channels 1 to 256, channels 1, 3 and 256 are taken, leaving 253 from 2 up to 255. The first
  // item is chosen by default, and index 2 of 2, 4, 5 gives 5.
  void offersOnlyTheChannelsNotInTheList() {
    LuChValue values;
    values.set(1, 0);
    values.set(3, 9);
    values.set(256, 1);
    TChannelDlgForm dialog(LuEditChValue(values).offeredChannels(), nullptr);
    const QStringList offered = offeredIn(dialog);
    QCOMPARE(offered.size(), 253);
    QCOMPARE(offered.first(), "2");
    QCOMPARE(offered[1], "4");
    QCOMPARE(offered.last(), "255");
    QVERIFY(childOf<QPushButton>(dialog, "OkBtn").isEnabled());
    QCOMPARE(dialog.channel(), 2);
    childOf<QComboBox>(dialog, "ChannelCombo").setCurrentIndex(2);
    QCOMPARE(dialog.channel(), 5);
  }

  // With nothing to offer, OK is disabled, but Cancel still lets the dialog close.
  void offersNothingOnceAll256AreTaken() {
    LuChValue values;
    for (int channel = 1; channel <= 256; ++channel) values.set(channel, 0);
    TChannelDlgForm dialog(LuEditChValue(values).offeredChannels(), nullptr);
    QVERIFY(offeredIn(dialog).isEmpty());
    QVERIFY(!childOf<QPushButton>(dialog, "OkBtn").isEnabled());
    QVERIFY(childOf<QPushButton>(dialog, "CancelBtn").isEnabled());
  }

  // The dialog's parent is a page inside the editor, yet it is placed relative to the editor: (200
  // + 150, 120 + 150) = (350, 270).
  void opens150PixelsRightOfAndBelowTheEditor() {
    QWidget editor;
    editor.move(200, 120);
    editor.resize(400, 300);
    QWidget page(&editor);
    TChannelDlgForm dialog({1, 2}, &page);
    QCOMPARE(dialog.pos(), QPoint(350, 270));
  }

  // WhenModalShows must be registered before exec, because exec blocks until the modal closes.
  // Index 1 of 7, 8, 9 is 8.
  void okGivesTheChannelAndEscapeCancels() {
    TChannelDlgForm dialog({7, 8, 9}, nullptr);
    WhenModalShows([](QWidget& modal) {
      childOf<QComboBox>(modal, "ChannelCombo").setCurrentIndex(1);
      Click(modal, "OkBtn");
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.channel(), 8);

    TChannelDlgForm cancelled({7}, nullptr);
    WhenModalShows([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    QCOMPARE(cancelled.exec(), int(QDialog::Rejected));
  }

  // The dialog must be shown and active for the accessibility tree and the screenshot. The
  // accessible press of OK may arrive later, hence QTRY.
  void readersFindTheChoiceAndTheButtons() {
    TChannelDlgForm dialog({4, 5}, nullptr);
    QVERIFY(showActive(dialog));
    QVERIFY2(accessibilityProblems(dialog).isEmpty(), qPrintable(accessibilityProblems(dialog).join("; ")));
    QCOMPARE(dialog.windowTitle(), "Channel");
    SaveScreenshot(dialog, "channel-dialog.png");
    actAccessibly(childOf<QPushButton>(dialog, "OkBtn"));
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

// Runs every slot of the suite with the given arguments and returns QTest's exit status.
int runChannelDlgTests(int argc, char** argv) {
  ChannelDlgTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ChannelDlgTest.moc"
