/*
 * Drives LinearMap, which maps the span x0..x1 onto y0..y1 and rounds to int, through data rows
 * that each trace one case. A separate test covers equal source ends, which always yield y0.
 * Another covers results too large for int, which clamp to its limits.
 */
#include <QTest>
#include <limits>

#include "Suites.h"
#include "controls/LinearMap.h"

class LinearMapTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void mapsAndRoundsHalfAwayFromZero_data() {
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("identity") << 0.0 << 10.0 << 0.0 << 10.0 << 7 << 7;
    // Maps 1 over 0..2 onto 0..1, which gives 0.5 and rounds up to 1. The next row gives -0.5,
    // which rounds away from zero to -1. A quarter, -0.25, rounds to 0.
    QTest::newRow("half up") << 0.0 << 2.0 << 0.0 << 1.0 << 1 << 1;
    QTest::newRow("half down away from zero") << 0.0 << 2.0 << 0.0 << -1.0 << 1 << -1;
    QTest::newRow("quarter below zero") << 0.0 << 4.0 << 0.0 << -1.0 << 1 << 0;
    // Gives 9 + 100·256/255 ≈ 109.4, so 109. The reversed row maps pixel 9, the far end of 265..9,
    // to 255, and the signed row maps 0, the midpoint, to (265+9)/2 = 137.
    QTest::newRow("value to pixel") << 0.0 << 255.0 << 9.0 << 265.0 << 100 << 109;
    QTest::newRow("reversed travel") << 265.0 << 9.0 << 0.0 << 255.0 << 9 << 255;
    QTest::newRow("centre of a signed range") << -100.0 << 100.0 << 265.0 << 9.0 << 0 << 137;
    // The map extrapolates rather than clamps: -3 over 0..10 onto 0..100 gives -30.
    QTest::newRow("beyond the ends") << 0.0 << 10.0 << 0.0 << 100.0 << -3 << -30;
  }

  void mapsAndRoundsHalfAwayFromZero() {
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(int, x);
    QFETCH(int, expected);
    QCOMPARE(LinearMap(x0, x1, y0, y1)(x), expected);
  }

  void equalSourceEndsGiveTheFirstTargetEnd() {
    const LinearMap onePixel(5, 5, 10, 20);
    for (const int x : {-1000, 4, 5, 6, 1000000}) QCOMPARE(onePixel(x), 10);
  }

  void resultsBeyondIntStayWithinIt() {
    // A slope of 1e12 makes 5 map to 5e12, which must saturate at INT_MAX, and -5 at INT_MIN,
    // instead of overflowing.
    const LinearMap steep(0, 1, 0, 1e12);
    QCOMPARE(steep(5), std::numeric_limits<int>::max());
    QCOMPARE(steep(-5), std::numeric_limits<int>::min());
  }
};

int runLinearMapTests(int argc, char** argv) {
  LinearMapTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LinearMapTest.moc"
