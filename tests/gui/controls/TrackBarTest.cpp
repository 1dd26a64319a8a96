/*
 * Tests TPTrackBar: defaults, setters that refuse or clamp, position clamping with a single
 * OnChange per real change, keyboard steps and painting. Dragging is tested in absolute mode,
 * where mouse step 0 follows the pointer. It is also tested in relative mode, where each pixel of
 * motion moves the position and the cursor is hidden and warped back onto the slider. dragTo and
 * cursorInBar exist for that warp: after each move, the test reads where the bar put the cursor
 * and continues from there.
 */
#include <QCursor>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include "Suites.h"
#include "controls/PTrackBar.h"
#include "support/GuiTesting.h"

namespace {

// Moves as a dragging hand does and lets the cursor warp it caused arrive, as the next event
// would in a running program.
void dragTo(TPTrackBar& bar, const QPoint& pointer) {
  QTest::mouseMove(&bar, pointer);
  QCoreApplication::processEvents();
}

// Maps the global cursor position into bar coordinates so a test can see where a relative drag
// warped it.
QPoint cursorInBar(const TPTrackBar& bar) { return bar.mapFromGlobal(QCursor::pos()); }

}  // namespace

class TrackBarTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsWithItsDefaults() {
    const TPTrackBar bar;
    QCOMPARE(bar.size(), QSize(275, 32));
    QVERIFY(bar.Vertical());
    QVERIFY(bar.MinimumAtTopLeft());
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Max(), 255);
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(bar.SliderSize(), 17);
    QCOMPARE(bar.PageSize(), 16);
    QCOMPARE(bar.LineSize(), 1);
    QCOMPARE(bar.MouseStep(), 0);
    QCOMPARE(bar.Partition(), 0);
    QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
  }

  void settersRefuseOrClampWhatTheyCannotTake() {
    TPTrackBar bar;
    // Both are refused rather than swapped: a Min of 255 would not lie below Max 255, and a Max of
    // -1 would not lie above Min 0.
    bar.setMin(255);
    bar.setMax(-1);
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Max(), 255);
    // Slider size is clamped into 7..64. A page or line size of zero or less and a negative
    // partition or mouse step are refused, so the defaults remain.
    bar.setSliderSize(2);
    QCOMPARE(bar.SliderSize(), 7);
    bar.setSliderSize(100);
    QCOMPARE(bar.SliderSize(), 64);
    bar.setPageSize(0);
    bar.setLineSize(-3);
    bar.setPartition(-1);
    bar.setMouseStep(-1);
    QCOMPARE(bar.PageSize(), 16);
    QCOMPARE(bar.LineSize(), 1);
    QCOMPARE(bar.Partition(), 0);
    QCOMPARE(bar.MouseStep(), 0);
    bar.setMouseStep(1000);
    // Mouse step is capped at the range width, which is 255 for 0..255.
    QCOMPARE(bar.MouseStep(), 255);
  }

  void positionIsClampedAndEachChangeReportedOnce() {
    TPTrackBar bar;
    QSignalSpy changes(&bar, &TPTrackBar::OnChange);
    bar.setPosition(300);
    QCOMPARE(bar.Position(), 255);
    // Setting a position that clamps to the current value, or the current value itself, must not
    // report again, so the count stays at 1.
    bar.setPosition(300);
    bar.setPosition(255);
    QCOMPARE(changes.count(), 1);
    bar.setPosition(-4);
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(changes.count(), 2);
  }

  void aNewRangeMovesThePositionWithoutReportingIt() {
    TPTrackBar bar;
    bar.setPosition(200);
    bar.setMouseStep(255);
    QSignalSpy changes(&bar, &TPTrackBar::OnChange);
    // Shrinking Max to 100 moves the position from 200 to 100 and caps the mouse step at the new
    // width, 100, without emitting OnChange.
    bar.setMax(100);
    QCOMPARE(bar.Position(), 100);
    QCOMPARE(bar.MouseStep(), 100);
    // A Min of 150 is refused because it exceeds Max 100. Min 60 is accepted and shrinks the step
    // cap to 100-60 = 40.
    bar.setMin(150);
    QCOMPARE(bar.Min(), 0);
    bar.setMin(60);
    bar.setPosition(40);
    QCOMPARE(bar.Position(), 60);
    QCOMPARE(bar.MouseStep(), 40);
    // The one report comes from setPosition(40), which clamps to the new Min of 60. Range changes
    // alone never report.
    QCOMPARE(changes.count(), 1);
  }

  void keysStepTowardsTheirEnd_data() {
    QTest::addColumn<bool>("minimumAtTopLeft");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    const struct {
      const char* name;
      int key;
      int atTopLeft;
      int atBottomRight;
    } keys[] = {
        {"Home", Qt::Key_Home, 0, 255},      {"End", Qt::Key_End, 255, 0},
        {"PageUp", Qt::Key_PageUp, 84, 116}, {"PageDown", Qt::Key_PageDown, 116, 84},
        {"Up", Qt::Key_Up, 99, 101},         {"Left", Qt::Key_Left, 99, 101},
        {"H", Qt::Key_H, 99, 101},           {"K", Qt::Key_K, 99, 101},
        {"Down", Qt::Key_Down, 101, 99},     {"Right", Qt::Key_Right, 101, 99},
        {"J", Qt::Key_J, 101, 99},           {"L", Qt::Key_L, 101, 99},
        {"other key", Qt::Key_A, 100, 100},
    };
    for (const auto& k : keys) {
      QTest::addRow("%s, minimum at top", k.name) << true << k.key << 100 << k.atTopLeft;
      QTest::addRow("%s, minimum at bottom", k.name) << false << k.key << 100 << k.atBottomRight;
    }
    // Starting at 250, one page of 16 would give 266, so PageDown stops at 255. From 5 with the
    // direction reversed, it stops at 0.
    QTest::newRow("PageDown stops at Max") << true << int(Qt::Key_PageDown) << 250 << 255;
    QTest::newRow("PageDown stops at Min") << false << int(Qt::Key_PageDown) << 5 << 0;
  }

  void keysStepTowardsTheirEnd() {
    QFETCH(bool, minimumAtTopLeft);
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, expected);
    TPTrackBar bar;
    bar.setMinimumAtTopLeft(minimumAtTopLeft);
    bar.setPosition(start);
    QTest::keyClick(&bar, static_cast<Qt::Key>(key));
    QCOMPARE(bar.Position(), expected);
  }

  void draggingUpRaisesABarWithItsMinimumAtTheBottom_data() {
    QTest::addColumn<int>("mouseStep");
    QTest::newRow("absolute") << 0;
    QTest::newRow("relative") << 1;
  }

  void draggingUpRaisesABarWithItsMinimumAtTheBottom() {
    QFETCH(int, mouseStep);
    TPTrackBar bar;
    bar.resize(32, 275);
    bar.setMinimumAtTopLeft(false);
    bar.setMouseStep(mouseStep);
    bar.setPosition(100);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QPoint slider = bar.sliderCentre(100);
    // With the minimum at the bottom, a higher value sits higher on screen, so the slider for 200
    // must be above the one for 100.
    QVERIFY(slider.y() > bar.sliderCentre(200).y());
    QTest::mousePress(&bar, Qt::LeftButton, {}, slider);
    QCOMPARE(bar.Position(), 100);
    dragTo(bar, slider - QPoint(0, 20));
    // Twenty pixels up must raise the value well past 100 in both modes. The release uses the real
    // cursor position because relative mode will have warped it.
    QVERIFY2(bar.Position() > 115, qPrintable(QString::number(bar.Position())));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, cursorInBar(bar));
  }

  void relativeDraggingFollowsThePixelMotionWithTheCursorOnTheSlider() {
    TPTrackBar bar;
    bar.setVertical(false);
    bar.setMin(-100);
    bar.setMax(100);
    bar.setMouseStep(1);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QPoint hand = bar.sliderCentre(0);
    QTest::mousePress(&bar, Qt::LeftButton, {}, hand);
    QCOMPARE(bar.Position(), 0);
    // A relative drag hides the cursor while the button is down.
    QCOMPARE(bar.cursor().shape(), Qt::BlankCursor);
    int expected = 0;
    for (const int motion : {3, -7, 1, 40, -2, 11}) {
      // The vertical offset of 5 is ignored. After each move, the position must equal the running
      // sum of motions, e.g. 3, then -4, then -3, and the cursor must have been warped to the
      // slider centre of that value.
      dragTo(bar, hand + QPoint(motion, 5));
      expected += motion;
      QCOMPARE(bar.Position(), expected);
      hand = cursorInBar(bar);
      QCOMPARE(hand, bar.sliderCentre(expected));
    }
    // A 500-pixel motion clamps at Max 100.
    dragTo(bar, hand + QPoint(500, 0));
    QCOMPARE(bar.Position(), 100);
    // The release point is off by (9, 9), yet the cursor must end on the slider centre for 100 and
    // the arrow shape must come back.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, cursorInBar(bar) + QPoint(9, 9));
    QCOMPARE(cursorInBar(bar), bar.sliderCentre(100));
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);
  }

  void absoluteDraggingFollowsThePointer() {
    TPTrackBar bar;
    bar.setVertical(false);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTest::mousePress(&bar, Qt::LeftButton, {}, bar.sliderCentre(40));
    QCOMPARE(bar.Position(), 40);
    QCOMPARE(bar.cursor().shape(), Qt::ArrowCursor);
    // In absolute mode the pointer's position along the bar sets the value, so the 7-pixel
    // sideways offset is ignored. A point left of the bar clamps to 0.
    dragTo(bar, bar.sliderCentre(180) + QPoint(0, 7));
    QCOMPARE(bar.Position(), 180);
    dragTo(bar, QPoint(-50, 3));
    QCOMPARE(bar.Position(), 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(-50, 3));
  }

  void aBarTooSmallForItsSliderKeepsOneTravelPoint_data() {
    QTest::addColumn<bool>("minimumAtTopLeft");
    QTest::newRow("minimum at top") << true;
    QTest::newRow("minimum at bottom") << false;
  }

  void aBarTooSmallForItsSliderKeepsOneTravelPoint() {
    QFETCH(bool, minimumAtTopLeft);
    TPTrackBar bar;
    bar.setMinimumAtTopLeft(minimumAtTopLeft);
    bar.setPosition(77);
    // A height of 10 is less than the slider size of 17, so the travel collapses to a single point
    // shared by 0 and 255. A press there gives 0 whichever end holds the minimum.
    bar.resize(32, 10);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.sliderCentre(0), bar.sliderCentre(255));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(16, 2));
    QCOMPARE(bar.Position(), 0);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(16, 2));
    // Even a 1×1 bar must still paint without producing a null grab.
    bar.resize(1, 1);
    QVERIFY(!bar.grab().isNull());
  }

  void drawsCaptionsBothWays() {
    QWidget panel;
    panel.resize(360, 300);
    auto* vertical = new TPTrackBar(&panel);
    vertical->setGeometry(10, 10, 40, 280);
    vertical->setMinimumAtTopLeft(false);
    vertical->setCaption("INTENSITY");
    vertical->setPosition(180);
    vertical->setMinimumColor(Qt::yellow);
    auto* horizontal = new TPTrackBar(&panel);
    horizontal->setVertical(false);
    horizontal->setGeometry(60, 10, 290, 32);
    horizontal->setMin(-100);
    horizontal->setMax(100);
    horizontal->setPartition(4);
    horizontal->setPartitionColor(Qt::darkGray);
    horizontal->setCaption("CUE SPEED");
    // Removing the caption must change the painted image, which shows the caption is drawn. It is
    // restored before the screenshot of both bars.
    const QImage captioned = vertical->grab().toImage();
    vertical->setCaption(QString());
    QVERIFY(vertical->grab().toImage() != captioned);
    vertical->setCaption("INTENSITY");
    QVERIFY(SaveScreenshot(panel, "track-bars.png"));
  }
};

int runTrackBarTests(int argc, char** argv) {
  TrackBarTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "TrackBarTest.moc"
