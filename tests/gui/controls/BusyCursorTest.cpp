/*
 * Checks that the BusyCursor guard sets the wait cursor as the application's override cursor only
 * while the outermost guard lives. It also checks that an early return, an exception or a modal
 * question each leave the cursor correct. shown() reads the override cursor, and nullopt means
 * none is set. Every test therefore asserts nullopt before and after its guards, so a leaked
 * override would fail the next check.
 */
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <stdexcept>

#include "Suites.h"
#include "controls/BusyCursor.h"
#include "controls/fMessageDlg.h"
#include "support/GuiTesting.h"

namespace {

// Returns the shape of the top override cursor, or nullopt when the stack is empty.
std::optional<Qt::CursorShape> shown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// The guard is destroyed on both the return path and the throw path, so the tests can check that
// it clears the cursor either way.
int busyWork(bool fail) {
  const BusyCursor busy;
  if (!fail) return 1;
  throw std::runtime_error("the archiver failed");
}

}  // namespace

class BusyCursorTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theWaitCursorLastsAsLongAsTheOutermostGuard() {
    QVERIFY(shown() == std::nullopt);
    {
      const BusyCursor busy;
      QVERIFY(shown() == Qt::WaitCursor);
      // WhileBusy runs the lambda under an inner guard. The cursor must still be the wait cursor
      // after the lambda returns, because the outer guard is alive.
      QVERIFY(WhileBusy([] { return shown(); }) == Qt::WaitCursor);
      QVERIFY(shown() == Qt::WaitCursor);
    }
    QVERIFY(shown() == std::nullopt);
  }

  // Both paths must restore the empty override stack: a return value of 1 from the normal path,
  // and a runtime_error propagated out of busyWork.
  void anEarlyReturnOrAnErrorClearsIt() {
    QCOMPARE(busyWork(false), 1);
    QVERIFY(shown() == std::nullopt);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, busyWork(true));
    QVERIFY(shown() == std::nullopt);
  }

  // The user answers with the normal cursor; the work goes on under the wait cursor.
  void aQuestionMeanwhileShowsTheNormalCursor() {
    std::optional<Qt::CursorShape> whileAsked;
    WhenModalShows([&whileAsked](QWidget& box) {
      whileAsked = shown();
      // Records the cursor seen while the box is up, then answers Yes.
      box.findChild<QPushButton*>("YesOkBtn")->click();
    });
    {
      const BusyCursor busy;
      // Pressing Yes is expected to return 6. Once the box closes, the wait cursor of the
      // enclosing guard must be back.
      QCOMPARE(MyMessageBox("Restore the backup?", MessageKind::Confirmation, ButtonYes | ButtonNo), 6);
      QVERIFY(shown() == Qt::WaitCursor);
    }
    QVERIFY(whileAsked == Qt::ArrowCursor);
    QVERIFY(shown() == std::nullopt);
  }
};

int runBusyCursorTests(int argc, char** argv) {
  BusyCursorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "BusyCursorTest.moc"
