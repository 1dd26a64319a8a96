/*
 * Checks the two DMX monitor windows against a frame held in the test. Each form gets a lambda
 * that returns that frame by value, so changing the array changes what the next refresh or step
 * reads. refreshNow and stepNow force an update on demand, which lets the test compare table cells
 * and canvas pixels right away. head and aim build a fixture on the sample device and write 16-bit
 * pan and tilt into the frame, high byte first, then low byte.
 */
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "AccessibleTree.h"
#include "Suites.h"
#include "output/fDmxSpace.h"
#include "output/fDmxTracker.h"
#include "support/GuiTesting.h"
#include "support/SampleData.h"

namespace {

// A richDevice head: pan on start-1/start, tilt on start+1/start+2.
std::shared_ptr<LuClubDevice> head(std::int32_t start) {
  auto fixture = std::make_shared<LuClubDevice>();
  fixture->type = std::make_shared<LuDevice>(richDevice());
  fixture->start = start;
  return fixture;
}

void aim(DmxImage::Values& frame, std::int32_t start, std::uint16_t pan, std::uint16_t tilt) {
  // Channels count from 1, so channel start is at index start - 1; start must be at least 1, and
  // start + 2 must lie inside the frame.
  const auto at = static_cast<std::size_t>(start - 1);
  // For example, pan 0x8000 writes 0x80 and then 0x00.
  frame[at] = static_cast<std::uint8_t>(pan >> 8);
  frame[at + 1] = static_cast<std::uint8_t>(pan & 0xFF);
  frame[at + 2] = static_cast<std::uint8_t>(tilt >> 8);
  frame[at + 3] = static_cast<std::uint8_t>(tilt & 0xFF);
}

QColor pixel(TDmxTrackerForm& form, int x, int y) {
  // Reads from the canvas's image rather than from a screen grab.
  return form.findChild<TTrackerCanvas*>("TrackerCanvas")->image().pixelColor(x, y);
}

}  // namespace

class MonitorsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Channel 512 of the first universe sits in row 52, column 2 counting the headers.
  void dmxSpaceShowsTheSentFrameByUniverse() {
    DmxImage::Values frame{};
    TDmxSpaceForm form([&frame] { return frame; }, nullptr);
    form.show();
    // Index 511 is channel 512 of universe 1, index 512 is channel 1 of universe 2, and index 1023
    // is channel 512 of universe 2.
    frame[511] = 77;
    frame[512] = 9;
    frame[1023] = 255;
    form.refreshNow();
    auto* first = form.findChild<QTableWidget*>("Univers1Grid");
    auto* second = form.findChild<QTableWidget*>("Univers2Grid");
    // A cell's channel is its row header plus its column header: row 51 is labelled 510 and column
    // 1 is labelled 2, which gives 512.
    QCOMPARE(first->verticalHeaderItem(51)->text(), QString("510"));
    QCOMPARE(first->horizontalHeaderItem(1)->text(), QString("2"));
    QCOMPARE(first->item(51, 1)->text(), QString("77"));
    QCOMPARE(second->item(0, 0)->text(), QString("9"));
    QCOMPARE(second->item(51, 1)->text(), QString("255"));
    frame[511] = 0;
    // No refreshNow this time, so the change has to reach the grid through the form's own refresh,
    // and the check waits for it.
    QTRY_COMPARE(first->item(51, 1)->text(), QString("0"));
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));
    QVERIFY(SaveScreenshot(form, "dmx-space.png"));
  }

  // The position is black, the history in the fixture's colour; a deselected fixture's trail
  // stays until "Clear".
  void trackerDrawsTrailsUntilCleared() {
    DmxImage::Values frame{};
    TDmxTrackerForm form([&frame] { return frame; }, nullptr);
    auto* canvas = form.findChild<TTrackerCanvas*>("TrackerCanvas");
    // A fixed 330-pixel square pins the coordinates checked below: pan 0x8000 with tilt 0 is
    // expected at (165, 5), and pan 0 with tilt 0xFFFF at (5, 325).
    canvas->setFixedSize(330, 330);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto spot = head(1);
    form.setSelection({spot});
    aim(frame, 1, 0x8000, 0);
    form.stepNow();
    QCOMPARE(pixel(form, 165, 5), QColor(Qt::black));
    aim(frame, 1, 0, 0xFFFF);
    form.stepNow();
    // After the move, the old position turns the trail colour (0, 255, 255) and the new position
    // is black.
    QCOMPARE(pixel(form, 165, 5), QColor(0, 255, 255));
    QCOMPARE(pixel(form, 5, 325), QColor(Qt::black));

    // With nothing selected, a step draws nothing new, yet the trail stays until ClearBtn repaints
    // the base colour.
    form.setSelection({});
    form.stepNow();
    QCOMPARE(pixel(form, 165, 5), QColor(0, 255, 255));
    QTest::mouseClick(form.findChild<QPushButton*>("ClearBtn"), Qt::LeftButton);
    QCOMPARE(pixel(form, 165, 5), canvas->palette().color(QPalette::Base));

    // A circle for a few seconds' worth of steps, for the record.
    form.setSelection({spot, head(40)});
    // 80 steps of 0.08 radians make 6.4 radians, a little over one turn for the first head; the
    // second head's pan runs at twice that rate.
    for (int i = 0; i < 80; ++i) {
      const double angle = i * 0.08;
      aim(frame, 1, static_cast<std::uint16_t>(32768 + 20000 * std::cos(angle)),
          static_cast<std::uint16_t>(32768 + 20000 * std::sin(angle)));
      aim(frame, 40, static_cast<std::uint16_t>(32768 + 12000 * std::cos(2 * angle)),
          static_cast<std::uint16_t>(32768 + 25000 * std::sin(angle)));
      form.stepNow();
    }
    QVERIFY2(accessibilityProblems(form).isEmpty(), qPrintable(accessibilityProblems(form).join("; ")));
    QVERIFY(SaveScreenshot(form, "dmx-tracker.png"));
  }
};

int runMonitorsTests(int argc, char** argv) {
  MonitorsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MonitorsTest.moc"
