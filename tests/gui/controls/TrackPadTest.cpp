/*
 * Tests TPTrackPad, a two-axis track pad: defaults, clamping of both coordinates with one OnChange
 * per real change, and setters that refuse or clamp. It also covers keyboard steps, mixed dragging
 * and painting. Each axis keeps its own range, mouse step and orientation. As with the track bar,
 * a mouse step of 0 follows the pointer absolutely, and a step above 0 moves relatively with the
 * cursor warped back onto the knob. dragTo and cursorInPad let a test follow that warp.
 */
#include <QCursor>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include "Suites.h"
#include "controls/LinearMap.h"
#include "controls/PTrackPad.h"
#include "support/GuiTesting.h"

namespace {

void dragTo(TPTrackPad& pad, const QPoint& pointer) {
  QTest::mouseMove(&pad, pointer);
  QCoreApplication::processEvents();
}

// Maps the global cursor position into pad coordinates to see where a relative drag put it.
QPoint cursorInPad(const TPTrackPad& pad) { return pad.mapFromGlobal(QCursor::pos()); }

}  // namespace

class TrackPadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsWithItsDefaults() {
    const TPTrackPad pad;
    QCOMPARE(pad.size(), QSize(275, 275));
    QCOMPARE(pad.SliderSize(), 17);
    QCOMPARE(QList<int>({pad.MinX(), pad.MaxX(), pad.MinY(), pad.MaxY()}), QList<int>({0, 255, 0, 255}));
    QCOMPARE(pad.PositionX(), 0);
    QCOMPARE(pad.PositionY(), 0);
    QVERIFY(pad.MinimumAtLeft());
    QVERIFY(pad.MinimumAtTop());
    QCOMPARE(pad.focusPolicy(), Qt::StrongFocus);
  }

  void bothCoordinatesChangeInOneReport() {
    TPTrackPad pad;
    QSignalSpy changes(&pad, &TPTrackPad::OnChange);
    // (300, -8) clamps to (255, 0) in one report. (999, 0) clamps to the same point, so no new
    // report is made.
    pad.setPosition(300, -8);
    QCOMPARE(pad.PositionX(), 255);
    QCOMPARE(pad.PositionY(), 0);
    QCOMPARE(changes.count(), 1);
    pad.setPosition(999, 0);
    QCOMPARE(changes.count(), 1);
    pad.setPosition(255, 30);
    QCOMPARE(changes.count(), 2);
  }

  void settersRefuseOrClampWhatTheyCannotTake() {
    TPTrackPad pad;
    pad.setPosition(200, 220);
    pad.setMouseStepX(255);
    pad.setMouseStepY(-2);
    QSignalSpy changes(&pad, &TPTrackPad::OnChange);
    // Shrinking X's Max to 120 drags the position and the X step of 255 down to 120. Raising Y's
    // Min to 230 lifts Y from 220 to 230. The negative Y step was refused, so it stays 0.
    pad.setMaxX(120);
    pad.setMinY(230);
    QCOMPARE(pad.PositionX(), 120);
    QCOMPARE(pad.PositionY(), 230);
    QCOMPARE(pad.MouseStepX(), 120);
    QCOMPARE(pad.MouseStepY(), 0);
    // Both are refused because each would make a range empty: Min X would equal Max X at 120, and
    // Max Y would equal Min Y at 230.
    pad.setMinX(120);
    pad.setMaxY(230);
    QCOMPARE(pad.MinX(), 0);
    QCOMPARE(pad.MaxY(), 255);
    // Knob size is clamped into 3..64. Negative mesh and cross widths are refused and the zero
    // defaults stay. None of these range changes report.
    pad.setSliderSize(1);
    QCOMPARE(pad.SliderSize(), 3);
    pad.setSliderSize(65);
    QCOMPARE(pad.SliderSize(), 64);
    pad.setMeshX(-1);
    pad.setMeshY(-1);
    pad.setCrossWidth(-1);
    QCOMPARE(pad.MeshX() + pad.MeshY() + pad.CrossWidth(), 0);
    QCOMPARE(changes.count(), 0);
  }

  void keysMoveByTheMouseStepTowardsEachAxisEnd_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("expected");
    // Minimum at the right with a step of 3 across; minimum at the top with step 0 (one) down.
    QTest::newRow("Left") << int(Qt::Key_Left) << QPoint(103, 100);
    // With the minimum on the right, Left and H raise X by the step of 3.
    QTest::newRow("H") << int(Qt::Key_H) << QPoint(103, 100);
    QTest::newRow("Right") << int(Qt::Key_Right) << QPoint(97, 100);
    QTest::newRow("L") << int(Qt::Key_L) << QPoint(97, 100);
    // A Y step of 0 still moves one unit per key. PageUp and Home move neither axis on the pad.
    QTest::newRow("Up") << int(Qt::Key_Up) << QPoint(100, 99);
    QTest::newRow("K") << int(Qt::Key_K) << QPoint(100, 99);
    QTest::newRow("Down") << int(Qt::Key_Down) << QPoint(100, 101);
    QTest::newRow("J") << int(Qt::Key_J) << QPoint(100, 101);
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << QPoint(100, 100);
    QTest::newRow("Home") << int(Qt::Key_Home) << QPoint(100, 100);
  }

  void keysMoveByTheMouseStepTowardsEachAxisEnd() {
    QFETCH(int, key);
    QFETCH(QPoint, expected);
    TPTrackPad pad;
    pad.setMinimumAtLeft(false);
    pad.setMouseStepX(3);
    pad.setPosition(100, 100);
    QTest::keyClick(&pad, static_cast<Qt::Key>(key));
    QCOMPARE(QPoint(pad.PositionX(), pad.PositionY()), expected);
  }

  void aPadFollowsThePointerAcrossAndMovesRelativelyDown() {
    TPTrackPad pad;
    // X keeps step 0 and follows the pointer absolutely, while Y has step 1 and moves relatively.
    pad.setMouseStepY(1);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QPoint hand = pad.knobCentre(100, 100);
    QTest::mousePress(&pad, Qt::LeftButton, {}, hand);
    QCOMPARE(QPoint(pad.PositionX(), pad.PositionY()), QPoint(100, 100));
    QCOMPARE(pad.cursor().shape(), Qt::BlankCursor);
    // The travel of a 275-pixel pad with a 17-pixel knob runs from 9 to 265.
    const LinearMap across(9, 265, 0, 255);
    int down = 100;
    for (const QPoint motion : {QPoint(30, -12), QPoint(-45, 7), QPoint(2, 1)}) {
      // X must equal across(pointer.x()), e.g. a pointer at 139 gives 130·255/256 ≈ 129.5, rounded
      // to 129. Y adds the motion, 100 − 12 = 88.
      const QPoint pointer = hand + motion;
      dragTo(pad, pointer);
      down += motion.y();
      QCOMPARE(QPoint(pad.PositionX(), pad.PositionY()), QPoint(across(pointer.x()), down));
      hand = cursorInPad(pad);
      // Only the vertical coordinate is warped back to the knob centre. The horizontal one stays
      // where the pointer went.
      QCOMPARE(hand, QPoint(pointer.x(), pad.knobCentre(0, down).y()));
    }
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, hand + QPoint(4, 4));
    // After release the cursor must sit on the knob centre of the final position, whatever the
    // release point.
    QCOMPARE(cursorInPad(pad), pad.knobCentre(pad.PositionX(), pad.PositionY()));
    QCOMPARE(pad.cursor().shape(), Qt::ArrowCursor);
  }

  void aPadTooSmallForItsKnobStillWorks() {
    TPTrackPad pad;
    pad.resize(10, 10);
    pad.setPosition(50, 60);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    // Unlike the track bar, a 10-pixel pad is still expected to keep distinct horizontal centres
    // for 0 and 255.
    QVERIFY(pad.knobCentre(0, 0).x() < pad.knobCentre(255, 255).x());
    // A press near the left edge and far below the pad clamps to (0, 255).
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(3, 300));
    QCOMPARE(QPoint(pad.PositionX(), pad.PositionY()), QPoint(0, 255));
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(3, 300));
    pad.resize(1, 1);
    QVERIFY(!pad.grab().isNull());
  }

  void drawsMeshCrossAndKnob() {
    TPTrackPad pad;
    const QImage plain = pad.grab().toImage();
    pad.setMeshX(8);
    pad.setMeshY(8);
    pad.setMeshColor(Qt::gray);
    pad.setCrossWidth(3);
    pad.setCrossColor(Qt::red);
    pad.setPosition(160, 90);
    const QImage drawn = pad.grab().toImage();
    QVERIFY(drawn != plain);
    // The cross colour is expected at the pad's horizontal middle, 30 pixels down.
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, 30), QColor(Qt::red));
    QVERIFY(SaveScreenshot(pad, "track-pad.png"));
  }
};

int runTrackPadTests(int argc, char** argv) {
  TrackPadTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "TrackPadTest.moc"
