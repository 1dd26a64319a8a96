/*
 * Drives the demo show's control panel with mouse presses. It checks what each press does to the
 * live cue, to the sequence each zone's engine plays, and to the frames a PtyModule receives.
 * PanelShow loads the demo archive over one module, opens the panel through its action and waits
 * for two frames. Each test can then take the last frame sent before a press as its baseline and
 * compare later frames with it.
 */
#include <QAction>
#include <QPushButton>
#include <QTest>

#include "MainRig.h"
#include "Suites.h"
#include "live/fDirectAccess.h"
#include "live/frPanelCell.h"
#include "live/frZoneNameCell.h"
#include "playback/seqeditor/fSequence.h"
#include "support/PtyModule.h"

namespace {

// The demo show's control panel, shown through its action, after the module has had a frame.
struct PanelShow {
  // module is declared before rig, so its path exists when the window is built. It is also
  // destroyed after the window.
  PanelShow() : rig({module.path()}, {kDemoArchive}) {
    rig.child<QAction>("actControlPanel").trigger();
    // Waits up to 10 s for at least two frames, so the panel's starting output has reached the
    // module before any press.
    QTRY_VERIFY_WITH_TIMEOUT(sent() >= 2, 10000);
  }

  TDirectAccessForm& panel() { return *rig.form().findChild<TDirectAccessForm*>(); }
  TPanelCell& cell(const char* name) { return *panel().findChild<TPanelCell*>(name); }
  // Reads under the space lock; zone is 0-based. The flash test reads 0 here once its cell is
  // released.
  std::int32_t playing(std::size_t zone) { return rig.form().Model().space.lock()->liveCue.engines[zone].sequenceNumber; }
  std::size_t sent() { return SentFrames(module).size(); }
  // The frame sent count frames after the one numbered first; empty when it never came.
  std::vector<std::uint8_t> frameAfter(std::size_t first, std::size_t count) {
    // Waits for more than first + count frames, so the index first + count exists. For example,
    // first 5 and count 2 needs 8 frames and returns index 7. After qWaitFor's default timeout the
    // result is empty.
    if (!QTest::qWaitFor([&] { return sent() > first + count; })) return {};
    return SentFrames(module)[first + count];
  }

  PtyModule module;
  MainRig rig;
};

}  // namespace

class ControlPanelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cueCellOneReachesTheModuleWithinTwoTicks() {
    PanelShow show;
    const std::size_t before = show.sent();
    QVERIFY(before > 0);
    // The last frame before the press is the baseline that the cue's output must differ from.
    const std::vector<std::uint8_t> dark = SentFrames(show.module).back();
    QTest::mousePress(&show.cell("CueCell1"), Qt::LeftButton);
    QCOMPARE(show.rig.form().Model().space.lock()->liveCue.name, "Party");
    // before is the frame count at press time, so this is index before + 2, the third frame
    // counted after the press. It must exist and carry the cue.
    const std::vector<std::uint8_t> second = show.frameAfter(before, 2);
    QVERIFY(!second.empty());
    QVERIFY(second != dark);
  }

  // Zone 8's first button is the demo's flash "Strobe hits".
  void aFlashCellRaisesItsZoneOnlyWhileHeld() {
    PanelShow show;
    QVERIFY(show.sent() > 0);
    const std::vector<std::uint8_t> dark = SentFrames(show.module).back();
    QTest::mousePress(&show.cell("SeqCell8_1"), Qt::LeftButton);
    // Index 7 is zone 8. The press alone starts that zone's engine, before any frame is checked.
    QVERIFY(show.playing(7) != 0);
    QTRY_VERIFY(LastFrame(show.module) != dark);
    QTest::mouseRelease(&show.cell("SeqCell8_1"), Qt::LeftButton);
    // Release stops the engine again, and the output returns to the baseline frame.
    QCOMPARE(show.playing(7), 0);
    QTRY_VERIFY(LastFrame(show.module) == dark);
  }

  void aLockedZoneKeepsPlayingThroughTheNextCue() {
    PanelShow show;
    QTest::mouseClick(&show.cell("CueCell1"), Qt::LeftButton);
    const std::int32_t first = show.playing(0);
    QVERIFY(first != 0);
    // The zone's name cell opens its speed and intensity dialog. Its Lock button keeps zone 1 from
    // following the next cue.
    QTest::mouseClick(show.panel().findChild<TZoneNameCell*>("Zone1NameCell"), Qt::LeftButton);
    auto* dialog = show.panel().findChild<QWidget*>("TSpeedIntensityForm");
    QTest::mouseClick(dialog->findChild<QPushButton*>("LockBtn"), Qt::LeftButton);
    dialog->close();
    QTest::mouseClick(&show.cell("CueCell2"), Qt::LeftButton);
    QCOMPARE(show.rig.form().Model().space.lock()->liveCue.name, "Opening");
    // Zone 1 still plays the sequence the first cue started, although "Opening" is now the live
    // cue.
    QCOMPARE(show.playing(0), first);
    QTest::mouseClick(&show.cell("SeqCell1_2"), Qt::LeftButton);
    // Refreshed before isChecked is read, so the cell shows the model's state after the click.
    show.panel().updatePanel();
    QVERIFY(show.cell("SeqCell1_2").isChecked());
    show.panel().resize(1500, 700);
    QVERIFY(SaveScreenshot(show.panel(), "control-panel-demo.png"));
  }

  void theSequenceEditorClosesThePanelAndDisablesItsAction() {
    PanelShow show;
    QVERIFY(show.panel().isVisible());
    // Opening the sequence editor hides the panel. After UpdateActions, the panel's action stays
    // disabled until the editor is closed.
    show.rig.child<QAction>("actSequences").trigger();
    QVERIFY(!show.panel().isVisible());
    show.rig.form().UpdateActions();
    QVERIFY(!show.rig.child<QAction>("actControlPanel").isEnabled());
    show.rig.form().findChild<TSequenceForm*>()->close();
    show.rig.form().UpdateActions();
    QVERIFY(show.rig.child<QAction>("actControlPanel").isEnabled());
  }
};

int runControlPanelTests(int argc, char** argv) {
  ControlPanelTest suite;
  return QTest::qExec(&suite, argc, argv);
}

#include "ControlPanelTest.moc"
