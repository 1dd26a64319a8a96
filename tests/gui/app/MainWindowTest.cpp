/*
 * Exercises the main window end to end over a PtyModule. The transport buttons and bars are
 * checked against the live cue, and the function actions and fixture windows against the floor
 * selection. Pad and colour input are checked against the frames sent, the sequence and cue
 * editors against timing and a command-line render, and module programming against a command-line
 * compile. The close, file and page commands are checked too. Each test builds its own MainRig,
 * mostly over the demo archive, and answers modal dialogs with handlers queued before the action
 * that opens them.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QLineEdit>
#include <QDialog>
#include <QFileDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "AccessibleTree.h"
#include "MainRig.h"
#include "Suites.h"
#include "app/ArchiveCommands.h"
#include "app/FunctionActions.h"
#include "app/RunCommand.h"
#include "app/Vars.h"
#include "common/FileBytes.h"
#include "controls/PTrackBar.h"
#include "controls/PTrackPad.h"
#include "module/fDmxModule.h"
#include "output/fDmxSpace.h"
#include "output/fDmxTracker.h"
#include "playback/cueeditor/fCue.h"
#include "playback/manual/ManualSelection.h"
#include "playback/manual/fGenerator.h"
#include "playback/seqeditor/fSequence.h"
#include "support/CliRun.h"
#include "support/PtyModule.h"
#include "support/TestFiles.h"

namespace {

using namespace std::chrono_literals;

// Returns a copy made under the space lock, so the lock is released before the caller compares
// fields.
LuCue liveCue(TMainForm& form) { return form.Model().space.lock()->liveCue; }

std::size_t iconNamed(TMainForm& form, const std::string& name) {
  const auto& icons = form.Icons().icons;
  for (std::size_t i = 0; i < icons.size(); ++i)
    if (icons[i].fixture->name == name) return i;
  // icons.size() when no fixture has that name.
  return icons.size();
}

void clickIcon(MainRig& rig, const std::string& name) {
  const std::size_t index = iconNamed(rig.form(), name);
  // Floor icons are found by the object name FloorIcon followed by their index in Icons().icons.
  QTest::mouseClick(&rig.child<QWidget>(qPrintable(QStringLiteral("FloorIcon%1").arg(index))), Qt::LeftButton);
}

std::set<FunctionAction> enabledFunctions(MainRig& rig) {
  // Actions are refreshed first, so their enabled flags follow the current selection.
  rig.form().UpdateActions();
  // Listed in FunctionAction order: index i is read back as the FunctionAction with value i.
  static const std::array<const char*, kFunctionActions> names = {"actReset", "actLight",      "actLamp", "actPanTilt",
                                                                  "actColor", "actColorMixer", "actGobo", "actEffect",
                                                                  "actOptic", "actDimmers"};
  std::set<FunctionAction> enabled;
  for (std::size_t i = 0; i < kFunctionActions; ++i)
    if (rig.child<QAction>(names[i]).isEnabled()) enabled.insert(static_cast<FunctionAction>(i));
  return enabled;
}

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The icon an action shows, as pixels, to compare with a picture of the resources.
QImage iconImage(const QIcon& icon) { return icon.pixmap(24, 24).toImage(); }

// Moves a bar as a screen reader would.
void setSlider(TPTrackBar& bar, int value) {
  // Goes through the accessibility value interface, not setPosition, the way an assistive tool
  // would.
  QAccessible::queryAccessibleInterface(&bar)->valueInterface()->setCurrentValue(value);
}

void answerName(const QString& name) {
  WhenModalShows([name](QWidget& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>("NameEdit");
    // Modals without a NameEdit are left alone.
    if (edit == nullptr) return;
    edit->selectAll();
    // selectAll then keyClicks overtypes any name the dialog proposes.
    QTest::keyClicks(edit, name);
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
  });
}

// Picks the file in the next file dialog.
void chooseFile(const std::filesystem::path& file) {
  WhenModal([file](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    // Returns false for any modal that is not a file dialog; the file dialog gets the file and is
    // accepted.
    if (dialog == nullptr) return false;
    dialog->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(dialog)->accept();
    return true;
  });
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void playPauseAndStopDriveTheLiveCueAndShowItsState() {
    PtyModule module;
    MainRig rig({module.path()});
    struct Case {
      const char* button;
      std::uint8_t state;
      const char* down;
    };
    // Each transport button sets playState and leaves only itself checked. Play comes last, so the
    // cue ends up playing.
    for (const Case& c :
         {Case{"PauseSBtn", LuCueContent::kPaused, "PauseSBtn"}, Case{"StopSBtn", LuCueContent::kStopped, "StopSBtn"},
          Case{"PlaySBtn", LuCueContent::kPlaying, "PlaySBtn"}}) {
      rig.child<QToolButton>(c.button).click();
      QCOMPARE(liveCue(rig.form()).playState, c.state);
      for (const char* button : {"PlaySBtn", "PauseSBtn", "StopSBtn"})
        QCOMPARE(rig.child<QToolButton>(button).isChecked(), std::string_view(button) == c.down);
    }
    // The generator transport works the same way on genState, with its own three buttons.
    for (const Case& c : {Case{"GenPauseSBtn", LuCueContent::kPaused, "GenPauseSBtn"},
                          Case{"GenStopSBtn", LuCueContent::kStopped, "GenStopSBtn"},
                          Case{"GenPlaySBtn", LuCueContent::kPlaying, "GenPlaySBtn"}}) {
      rig.child<QToolButton>(c.button).click();
      QCOMPARE(liveCue(rig.form()).genState, c.state);
      for (const char* button : {"GenPlaySBtn", "GenPauseSBtn", "GenStopSBtn"})
        QCOMPARE(rig.child<QToolButton>(button).isChecked(), std::string_view(button) == c.down);
    }
    // A state set elsewhere, as the control panel does, reaches the buttons at the next update.
    ApplyTransport(rig.form().Model().space, Transport::Pause);
    rig.form().UpdateActions();
    QVERIFY(rig.child<QToolButton>("PauseSBtn").isChecked());
    QVERIFY(!rig.child<QToolButton>("PlaySBtn").isChecked());
  }

  void manualOffReleasesEveryHeldChannel() {
    PtyModule module;
    MainRig rig({module.path()});
    rig.form().Model().space.lock()->SetManual(5, 200);
    // Two held channels far apart. ManualOffSBtn must release both, not only one.
    rig.form().Model().space.lock()->SetManual(1023, 7);
    rig.child<QToolButton>("ManualOffSBtn").click();
    QVERIFY(!rig.form().Model().space.lock()->IsHeld(5));
    QVERIFY(!rig.form().Model().space.lock()->IsHeld(1023));
  }

  void musicTogglesItsMarkItsPictureAndTheTicksMusicFlag() {
    PtyModule module;
    MainRig rig({module.path()});
    auto& music = rig.child<QToolButton>("MusicSBtn");
    // Music starts off. Each click toggles the tick's flag, the button's mark and its picture
    // together.
    QVERIFY(!rig.form().Tick().Music());
    music.click();
    QVERIFY(rig.form().Tick().Music());
    QVERIFY(music.isChecked());
    // Compared as rendered 24x24 pixels with the resource picture for each state.
    QCOMPARE(iconImage(music.icon()), iconImage(QIcon(":/images/music-on.png")));
    music.click();
    QVERIFY(!rig.form().Tick().Music());
    QVERIFY(!music.isChecked());
    QCOMPARE(iconImage(music.icon()), iconImage(QIcon(":/images/music-off.png")));
  }

  void theBarsSetTheLiveCueThroughTheirMappings() {
    PtyModule module;
    MainRig rig({module.path()});
    auto& cueSpeed = rig.child<TPTrackBar>("CueSpeedTBar");
    auto& genSpeed = rig.child<TPTrackBar>("GenSpeedTBar");
    auto& amplitude = rig.child<TPTrackBar>("GenAmplitudeTBar");
    cueSpeed.setPosition(30);
    // Cue speed is stored as the bar position itself, and the caption shows it.
    QCOMPARE(liveCue(rig.form()).speed, 30);
    QCOMPARE(cueSpeed.Caption(), "CUE SPEED:  30");
    struct Speed {
      int position;
      double factor;
    };
    // Generator speed maps the position to a factor. On the negative side, -40 gives 0.65, which
    // is 40% of the way from 1.0 down to 0.125. The ends give 0.125 and 3.984375.
    for (const Speed& s : {Speed{-100, 0.125}, Speed{100, 3.984375}, Speed{-40, 0.65}, Speed{0, 1.0}}) {
      genSpeed.setPosition(s.position);
      QCOMPARE(liveCue(rig.form()).genSpeed, s.factor);
      QCOMPARE(genSpeed.Caption(), QStringLiteral("GENERATORS SPEED:  %1").arg(s.position));
    }
    amplitude.setPosition(37);
    // Amplitude is the position as a fraction: 37 gives 0.37.
    QCOMPARE(liveCue(rig.form()).genAmplitude, 0.37);
    QCOMPARE(amplitude.Caption(), "GENERATORS AMPLITUDE:  37");
  }

  void theBarsFollowTheLiveCueWithoutWritingItBack() {
    PtyModule module;
    MainRig rig({module.path()});
    struct Case {
      double genSpeed;
      int genBar;
      double amplitude;
      int amplitudeBar;
    };
    // Rounded to the nearest position; beyond the ends the bars stop there.
    for (const Case& c :
         {Case{2.0, 34, 0.374, 37}, Case{0.5, -57, 0.375, 38}, Case{0.1, -100, 0.0, 0}, Case{5.0, 100, 1.0, 100}}) {
      {
        // The block releases the space lock before UpdateActions reads the cue to move the bars.
        const auto space = rig.form().Model().space.lock();
        space->liveCue.SetSpeed(-25, true);
        space->liveCue.SetGenSpeed(c.genSpeed, true);
        space->liveCue.SetGenAmplitude(c.amplitude);
      }
      rig.form().UpdateActions();
      // The bars move only on UpdateActions. Amplitude 0.374 shows as 37 and 0.375 as 38, since
      // 37.5 rounds up. A speed of 0.1 lies below the -100 end, and 5.0 lies above the 100 end.
      QCOMPARE(rig.child<TPTrackBar>("CueSpeedTBar").Position(), -25);
      QCOMPARE(rig.child<TPTrackBar>("GenSpeedTBar").Position(), c.genBar);
      QCOMPARE(rig.child<TPTrackBar>("GenAmplitudeTBar").Position(), c.amplitudeBar);
      QCOMPARE(rig.child<TPTrackBar>("GenSpeedTBar").Caption(), QStringLiteral("GENERATORS SPEED:  %1").arg(c.genBar));
      // The cue keeps the exact values set, although the bars show rounded or clamped positions.
      // For example, 0.1 stays 0.1 while its bar sits at -100.
      QCOMPARE(liveCue(rig.form()).genSpeed, c.genSpeed);
      QCOMPARE(liveCue(rig.form()).genAmplitude, c.amplitude);
    }
  }

  void functionActionsFollowTheFirstSelectedFixture() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    // Nothing is selected at start, so every function action is disabled.
    QVERIFY(enabledFunctions(rig).empty());
    clickIcon(rig, "Spot 1");
    const std::set<FunctionAction> spot{FunctionAction::Reset,   FunctionAction::Light, FunctionAction::Lamp,
                                        FunctionAction::PanTilt, FunctionAction::Color, FunctionAction::Gobo,
                                        FunctionAction::Effect,  FunctionAction::Optic};
    QCOMPARE(enabledFunctions(rig), spot);
    // The stage dimmer joins the selection, but the actions still follow Spot 1, the first
    // selected.
    clickIcon(rig, "Stage dimmer");
    QCOMPARE(enabledFunctions(rig), spot);
    // Clicking Spot 1 again takes it out of the selection. The stage dimmer is then first, and
    // only Dimmers is enabled.
    clickIcon(rig, "Spot 1");
    QCOMPARE(enabledFunctions(rig), std::set<FunctionAction>{FunctionAction::Dimmers});
    // The selection shows the window; the action closes it when shown and shows it when hidden,
    // marked while it shows.
    auto& dimmers = rig.child<QWidget>("TDimmersForm");
    // After the update, the dimmer window shown by the selection marks its action checked. Each
    // trigger then toggles both.
    rig.form().UpdateActions();
    QVERIFY(dimmers.isVisible());
    QVERIFY(rig.child<QAction>("actDimmers").isChecked());
    rig.child<QAction>("actDimmers").trigger();
    QVERIFY(!dimmers.isVisible());
    QVERIFY(!rig.child<QAction>("actDimmers").isChecked());
    rig.child<QAction>("actDimmers").trigger();
    QVERIFY(dimmers.isVisible());
    QVERIFY(rig.child<QAction>("actDimmers").isChecked());
  }

  // Selecting a spot shows its Pan/Tilt window; a drag on the pad reaches the module as 16-bit
  // pan and tilt within a few frames.
  void aPadDragReachesTheModuleAsSixteenBitPanAndTilt() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    clickIcon(rig, "Spot 1");
    auto& window = rig.child<QWidget>("TPanTiltForm");
    QVERIFY(window.isVisible());
    // The spot's pan and tilt must be 16-bit, each split into a coarse and a fine channel.
    const auto channels = panTiltChannelsOf(*rig.form().Icons().firstSelected());
    QVERIFY(channels && !channels->eightBit);

    auto& pad = rig.child<TPTrackPad>("PanTiltPad");
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(40, 150));
    QTest::mouseMove(&pad, QPoint(60, 120));
    // Released at the knob's own centre, so the release keeps the position the drag gave.
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, pad.knobCentre(pad.PositionX(), pad.PositionY()));
    QElapsedTimer sent;
    sent.start();
    const auto word = [&module](std::int32_t coarse, std::int32_t fine) {
      const std::vector<std::uint8_t> frame = LastFrame(module);
      // Combines the pair as coarse x 256 + fine; for example, 0x12 and 0x34 give 4660. The result
      // is -1 while no frame has been sent.
      return frame.empty() ? -1 : frame.at(static_cast<std::size_t>(coarse)) * 256 + frame.at(static_cast<std::size_t>(fine));
    };
    // Each 16-bit word must equal the pad's position within 1 s.
    QTRY_COMPARE_WITH_TIMEOUT(word(channels->pan, channels->panFine), pad.PositionX(), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(word(channels->tilt, channels->tiltFine), pad.PositionY(), 1000);
    qInfo("pad to module: %lld ms", static_cast<long long>(sent.elapsed()));
  }

  // "Properties" shows and hides the generator editor; it goes when the Pan/Tilt window closes.
  void theGeneratorEditorFollowsThePanTiltWindow() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    clickIcon(rig, "Spot 1");
    auto& editor = rig.child<TGeneratorForm>("TGeneratorForm");
    QVERIFY(!editor.isVisible());
    auto& properties = rig.child<QPushButton>("PropertiesBtn");
    // Each click on Properties toggles the editor's visibility.
    QTest::mouseClick(&properties, Qt::LeftButton);
    QVERIFY(editor.isVisible());
    QTest::mouseClick(&properties, Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    // Shown a third time. Closing the Pan/Tilt window through its action must then take the editor
    // away too.
    QTest::mouseClick(&properties, Qt::LeftButton);
    rig.child<QAction>("actPanTilt").trigger();
    QVERIFY(!rig.child<QWidget>("TPanTiltForm").isVisible());
    QVERIFY(!editor.isVisible());
    QVERIFY(editor.closed());
  }

  // One colour from the mixer's dialog reaches the module on both selected PARs (RGB on their
  // channels 2-4).
  void aMixedColourReachesTheModuleOnTwoPars() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    clickIcon(rig, "PAR 1");
    // The second PAR joins the selection, so the mixer acts on both.
    clickIcon(rig, "PAR 2");
    QCOMPARE(rig.form().Icons().selection.size(), 2u);
    auto& mixer = rig.child<QWidget>("TMixerColorForm");
    QVERIFY(mixer.isVisible());
    // Other modals are skipped. The colour dialog is given the colour and accepted.
    WhenModalShows([](QWidget& window) {
      auto* dialog = qobject_cast<QColorDialog*>(&window);
      if (!dialog) return;
      dialog->setCurrentColor(QColor(200, 40, 90));
      dialog->accept();
    });
    QTest::mouseClick(&rig.child<QPushButton>("ColorDlgBtn"), Qt::LeftButton);
    // Three channels from start, or an empty vector while the frame is too short.
    const auto rgbAt = [&module](std::size_t start) {
      const std::vector<std::uint8_t> frame = LastFrame(module);
      if (frame.size() < start + 3) return std::vector<int>{};
      return std::vector<int>{frame[start], frame[start + 1], frame[start + 2]};
    };
    const std::vector<int> colour{200, 40, 90};
    // Indexes 1 and 8 are channel 2 of each PAR, where its RGB begins. Each gets 1 s.
    QTRY_COMPARE_WITH_TIMEOUT(rgbAt(1), colour, 1000);
    QTRY_COMPARE_WITH_TIMEOUT(rgbAt(8), colour, 1000);
  }

  // Three scenes recorded through the Light and Dimmers windows with times of 1 s, 2 s and 0.5 s
  // reach the module in order for 20, 40 and 10 frames each while the editor previews them, and
  // a cue saved with them renders them the same way from the saved project.
  void aRecordedSequencePreviewsOnTheModuleWithItsTimes() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    rig.child<QAction>("actSequences").trigger();
    auto& editor = rig.child<TSequenceForm>("TSequenceForm");
    QVERIFY(editor.isVisible());
    rig.form().UpdateActions();
    // While the sequence editor is open, both speed bars are disabled.
    QVERIFY(!rig.child<TPTrackBar>("GenSpeedTBar").isEnabled());
    QVERIFY(!rig.child<TPTrackBar>("CueSpeedTBar").isEnabled());
    clickIcon(rig, "PAR 1");
    QVERIFY(rig.child<QWidget>("TLightForm").isVisible());
    QVERIFY(rig.child<QWidget>("TDimmersForm").isVisible());

    LuDmxSpace& space = rig.form().Model().space;
    // Sets the intensity and first dimmer sliders, then reads what the edited scene holds at
    // channels 0 and 5. Those two channels are compared in the frames below.
    const auto record = [&](int intensity, int macro) {
      setSlider(rig.child<TPTrackBar>("IntensTBar"), intensity);
      setSlider(rig.child<TPTrackBar>("Dimmer1TBar"), macro);
      auto state = space.lock();
      const LuScene& scene = *state->EditedScene();
      return std::pair<int, int>{scene.ValueOf(0), scene.ValueOf(5)};
    };
    const auto press = [&](const char* name, int times = 1) {
      for (int i = 0; i < times; ++i) QTest::mouseClick(editor.findChild<QPushButton*>(name), Qt::LeftButton);
    };
    std::vector<std::pair<int, int>> scenes;
    scenes.push_back(record(200, 10));
    press("AddSceneBtn");
    press("SecUpBtn");
    scenes.push_back(record(120, 20));
    press("AddSceneBtn");
    press("SecDownBtn", 2);
    press("FractionDownBtn", 10);
    scenes.push_back(record(40, 30));
    // Scene times count frames at 20 per second: 10 is 0.5 s, as 20 is 1 s and 40 is 2 s.
    QCOMPARE(space.lock()->editSequence->scenes[2].time, 10u);
    // All three scenes must differ in the read pair, so each run of equal frames names one scene.
    QVERIFY(scenes[0] != scenes[1] && scenes[1] != scenes[2] && scenes[2] != scenes[0]);

    const std::size_t before = SentFrames(module).size();
    press("StartBtn");
    // Preview disables the Light window, which marks playback as started before the wait.
    QTRY_VERIFY(!rig.child<QWidget>("TLightForm").isEnabled());
    // 4.5 s is 90 frames, enough for scene 1 then scenes 2, 3 and 1 again: 20 + 40 + 10 + 20.
    QTest::qWait(4500);
    press("StopBtn");
    const auto frames = SentFrames(module);
    // Runs of one scene's values, in the order the module got them.
    std::vector<std::pair<std::pair<int, int>, int>> runs;
    for (std::size_t i = before; i < frames.size(); ++i) {
      const std::pair<int, int> values{frames[i].at(0), frames[i].at(5)};
      if (runs.empty() || runs.back().first != values)
        runs.push_back({values, 1});
      else
        ++runs.back().second;
    }
    // Runs are checked from scene 2's first run, which has a scene change on both sides. The
    // expected lengths are then 40, 10 and 20.
    const auto first = std::find_if(runs.begin(), runs.end(), [&](const auto& run) { return run.first == scenes[1]; });
    QVERIFY(std::distance(first, runs.end()) >= 3);
    const int expected[] = {40, 10, 20};
    for (int i = 0; i < 3; ++i) {
      const auto& run = *(first + i);
      // (i + 1) % 3 takes runs 0, 1 and 2 to 0-based scenes 1, 2 and 0, that is scenes 2, 3 and
      // back to 1.
      QCOMPARE(run.first, scenes[static_cast<std::size_t>((i + 1) % 3)]);
      // One frame either way is allowed for tick timing.
      QVERIFY2(std::abs(run.second - expected[i]) <= 1, qPrintable(QString("scene %1: %2 frames").arg(i + 2).arg(run.second)));
    }
    qInfo("frames per scene: %d, %d, %d", first->second, (first + 1)->second, (first + 2)->second);

    // Queued before SaveBtn, which asks for the sequence's name.
    answerName("Three scenes");
    press("SaveBtn");
    LuSeque& store = rig.form().Model().store;
    QCOMPARE(store.sequences.back()->name, std::string("Three scenes"));
    QCOMPARE(store.sequences.back()->SceneCount(), 3u);
    editor.close();
    rig.form().UpdateActions();
    QVERIFY(rig.child<TPTrackBar>("GenSpeedTBar").isEnabled());
    // Closing the editor ends edit mode and gives the speed bars back.
    QVERIFY(!space.lock()->editMode);

    // A new cue plays the sequence in slot 3; the saved project renders it scene by scene.
    QVERIFY(rig.child<QAction>("actCue").isEnabled());
    rig.child<QAction>("actCue").trigger();
    auto& cueEditor = rig.child<TCueForm>("TCueForm");
    QVERIFY(cueEditor.isVisible());
    QTest::mouseClick(cueEditor.findChild<QPushButton*>("NewBtn"), Qt::LeftButton);
    // Sorted first, so the sequence's index in the store matches its row in the combo.
    store.SortSequences();
    const auto chosen = std::find_if(store.sequences.begin(), store.sequences.end(),
                                     [](const auto& sequence) { return sequence->name == "Three scenes"; });
    const int index = static_cast<int>(std::distance(store.sequences.begin(), chosen));
    auto* slot3 = cueEditor.findChild<QComboBox*>("Row3SequenceCombo");
    slot3->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted here
    // by hand.
    Q_EMIT slot3->activated(index);
    answerName("Three cue");
    QTest::mouseClick(cueEditor.findChild<QPushButton*>("SaveBtn"), Qt::LeftButton);
    QCOMPARE(store.cues.back().name, std::string("Three cue"));
    const std::int32_t cueNumber = store.cues.back().number;
    cueEditor.close();
    TempDir dir;
    // Queued before actSaveAs, whose file dialog then saves the project as three.qv.
    chooseFile(dir / "three.qv");
    rig.child<QAction>("actSaveAs").trigger();
    // Plays the saved cue for 75 ticks and prints channel 5 once per tick, one value per line. 75
    // frames cover the 70-frame cycle and begin a fourth run, which the size check needs.
    const CliRun render = runCli(dir, {"render", (dir / "three.qv").string(), "--cue", std::to_string(cueNumber),
                                       "--ticks", "75", "--channels", "5-5"});
    QCOMPARE(render.status, 0);
    std::vector<std::pair<int, int>> rendered;
    for (const std::string& line : linesOf(render.out)) {
      if (rendered.empty() || rendered.back().first != std::stoi(line))
        rendered.push_back({std::stoi(line), 1});
      else
        ++rendered.back().second;
    }
    QVERIFY(rendered.size() >= 4);
    for (int i = 0; i < 3; ++i) {
      // Channel 5 holds each scene's second recorded value. Here the runs begin with scene 1,
      // unlike in the preview.
      QCOMPARE(rendered[static_cast<std::size_t>(i)].first, scenes[static_cast<std::size_t>(i)].second);
      QVERIFY(std::abs(rendered[static_cast<std::size_t>(i)].second - std::array{20, 40, 10}[static_cast<std::size_t>(i)]) <= 1);
    }
  }

  // Loading a project closes the editors, and the sequence editor gives the tick back.
  void loadingAProjectClosesTheEditors() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    for (const char* editor : {"actSequences", "actCue"}) {
      rig.child<QAction>(editor).trigger();
      // actNew while an editor is open must close both editors and end edit mode. This runs once
      // for each editor.
      rig.child<QAction>("actNew").trigger();
      QVERIFY(!rig.child<TSequenceForm>("TSequenceForm").isVisible());
      QVERIFY(!rig.child<TCueForm>("TCueForm").isVisible());
      QVERIFY(!rig.form().Model().space.lock()->editMode);
    }
  }

  // "DMX Space" shows what the tick sends; "DMX Tracker" shows and closes the tracker, marked.
  void theMonitorsFollowTheOutput() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    // Channel 100 must show in Univers1Grid at row 10, column 0, and at index 100 of the frame
    // sent.
    rig.form().Model().space.lock()->SetManual(100, 123);
    rig.child<QAction>("actDmxSpace").trigger();
    auto& space = rig.child<TDmxSpaceForm>("TDmxSpaceForm");
    QVERIFY(space.isVisible());
    auto* grid = space.findChild<QTableWidget*>("Univers1Grid");
    QTRY_COMPARE_WITH_TIMEOUT(grid->item(10, 0)->text(), QString("123"), 1000);
    QTRY_COMPARE(int(LastFrame(module).at(100)), 123);

    auto& tracker = rig.child<QAction>("actDmxTracker");
    // The tracker action toggles its window and its checked mark together.
    tracker.trigger();
    QVERIFY(rig.child<TDmxTrackerForm>("TDmxTrackerForm").isVisible());
    QVERIFY(tracker.isChecked());
    tracker.trigger();
    QVERIFY(!rig.child<TDmxTrackerForm>("TDmxTrackerForm").isVisible());
    QVERIFY(!tracker.isChecked());
  }

  // Two cues and the panel programmed over USB leave in the module what lumetra-cli compiles
  // from the same selection, byte for byte.
  void theModuleWindowProgramsWhatTheCommandLineCompiles() {
    PtyModule module;
    module.setTexts("SN12345678221234", "512 DMX v1");
    MainRig rig({module.path()}, {kDemoArchive});
    const LuSeque& store = rig.form().Model().store;
    QVERIFY(store.cues.size() >= 2);
    bool programmed = false;
    QString identity;
    QStringList problems;
    // Returns false for other modals, and for the module window while its serial field is still
    // empty. Programming starts only once the module has answered.
    WhenModal([&](QWidget& modal) {
      auto* form = qobject_cast<TDmxModuleForm*>(&modal);
      if (form == nullptr || form->findChild<QLineEdit*>("SerialEdit")->text().isEmpty()) return false;
      const auto press = [form](const char* name) {
        QTest::mouseClick(form->findChild<QPushButton*>(name), Qt::LeftButton);
      };
      auto* available = form->findChild<QTableWidget*>("AvailableGrid");
      // Grid rows 0 and 1 are added as cues. The compile below matches them with store.cues[0] and
      // [1].
      for (const int row : {0, 1}) {
        available->setCurrentCell(row, 0);
        press("CueBtn");
      }
      press("PanelBtn");
      // The identity shown here is passed to the compile, so both images carry the same identity.
      identity = form->findChild<QLineEdit*>("IdentityEdit")->text();
      problems = accessibilityProblems(*form);
      press("ProgrammingBtn");
      QTest::qWait(300);
      SaveScreenshot(*form, "dmx-module-transfer.png");
      auto* programming = form->findChild<QPushButton*>("ProgrammingBtn");
      // Programming is finished when its button is enabled again, waited for up to 120 s.
      programmed = QTest::qWaitFor([&] { return programming->isEnabled(); }, 120000);
      form->showProgress();
      programmed = programmed && form->findChild<QProgressBar*>("ProgressBar")->value() == 366;
      QTest::keyClick(form, Qt::Key_Escape);
      return true;
    });
    rig.child<QAction>("actDmxModule").trigger();
    QVERIFY(programmed);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));

    TempDir dir;
    const CliRun compiled =
        runCli(dir, {"compile", kDemoArchive, "--cue", std::to_string(store.cues[0].number), "--cue",
                     std::to_string(store.cues[1].number), "--panel", "--identity", identity.toStdString(), "--out",
                     (dir / "show.sav").string()});
    QCOMPARE(compiled.status, 0);
    const auto image = readFileBytes(dir / "show.sav");
    // The compiled image is a whole number of 256-byte blocks. Each block must equal the one the
    // module stored under the same number.
    QVERIFY(image && !image->empty() && image->size() % 256 == 0);
    for (std::size_t block = 0; block < image->size() / 256; ++block) {
      const auto written = module.block(static_cast<std::uint32_t>(block));
      QVERIFY2(std::equal(written.begin(), written.end(), image->begin() + static_cast<std::ptrdiff_t>(block * 256)),
               qPrintable(QString("block %1").arg(block)));
    }
    qInfo("module image: %zu blocks", image->size() / 256);
  }

  // An older module reads "Update module" in red and refuses Programming with the Part's message;
  // a foreign one refuses even the upgrade.
  void theModuleWindowRefusesWhatTheModuleCannotTake() {
    struct Case {
      const char* serial;
      const char* version;
      bool updateShown;
      const char* button;
      const char* refusal;
    };
    for (const Case c : {Case{"SN12345678211234", "512 DMX v1", true, "ProgrammingBtn",
                              "The DMX module has an incompatible software version. Module update is required."},
                         Case{"SN12345678221234", "512 v1", false, "UpgradeBtn", "Old version of the module DMX"}}) {
      PtyModule module;
      module.setTexts(c.serial, c.version);
      MainRig rig({module.path()}, {kDemoArchive});
      QString caption;
      std::shared_ptr<const ModalSeen> refused;
      WhenModal([&](QWidget& modal) {
        auto* form = qobject_cast<TDmxModuleForm*>(&modal);
        if (form == nullptr || form->findChild<QLineEdit*>("SerialEdit")->text().isEmpty()) return false;
        caption = form->findChild<QPushButton*>("UpgradeBtn")->text();
        // AnswerModal is queued before the click, so the refusal message is answered and its texts
        // are kept for the check.
        refused = AnswerModal("YesOkBtn");
        QTest::mouseClick(form->findChild<QPushButton*>(c.button), Qt::LeftButton);
        QTest::keyClick(form, Qt::Key_Escape);
        return true;
      });
      rig.child<QAction>("actDmxModule").trigger();
      QCOMPARE(caption == "Update module", c.updateShown);
      QVERIFY(refused && refused->texts.contains(c.refusal));
      // Block 0 still equals a zeroed block, so the refusal left the module unwritten.
      QVERIFY(module.block(0) == (std::array<std::uint8_t, 256>{}));
    }
  }

  void theCaptionNamesTheUsbPortAndTheOpenArchive() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    // The caption joins the product, the port the module answered on, and the open archive's file
    // name in brackets.
    QCOMPARE(rig.caption(), QString::fromStdString("Lumetra USB:" + module.path() + " [demo.qv]"));
    QCOMPARE(rig.form().Model().config.pageCaptions, (std::vector<std::string>{"Stage", "Dance floor"}));
  }

  void withoutAnyModuleTheWindowWarnsAndSaysSo() {
    // Queued before the rig, because the warning appears while the window is being built.
    const auto texts = AnswerModal("YesOkBtn");
    MainRig rig({});
    QVERIFY(texts->texts.contains("NO DMX MODULE"));
    QCOMPARE(rig.caption(), "Lumetra: no DMX module []");
  }

  void withoutTheDefaultLibraryNoWindowIsMade() {
    TempDir program;
    // Points the path variables at an empty program folder, where the default library is missing,
    // so the constructor throws.
    SetVars(BuildPathTable(PathInputsFromEnvironment(program.path())));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, MainRig({}));
    // Restores the real program folder's paths for the tests that follow.
    SetVars(BuildPathTable(PathInputsFromEnvironment(FindProgramFolder({}))));
    QVERIFY(std::filesystem::exists(GetVar("lib_orig_file_name")));
  }

  void cancellingTheCloseKeepsTheWindowAndResumesOutput() {
    PtyModule module;
    MainRig rig({module.path()});
    // Cancel on the save question keeps the window. The tick runs again, and more than two new
    // requests must arrive.
    const auto texts = AnswerModal("CancelBtn");
    QVERIFY(!rig.form().close());
    QVERIFY(texts->texts.contains("Do you want to save project?"));
    QVERIFY(rig.form().isVisible());
    QCOMPARE(rig.form().Tick().State(), OutputTick::kRunning);
    const int before = module.received();
    QTRY_VERIFY(module.received() > before + 2);
  }

  void answeringNoClosesWithoutSaving() {
    PtyModule module;
    MainRig rig({module.path()});
    TempDir dir;
    // An empty result from SaveAs counts as a successful save.
    QVERIFY(rig.form().Files().SaveAs(dir / "show.qv").empty());
    const auto written = std::filesystem::last_write_time(dir / "show.qv");
    // The changed caption makes closing ask about saving.
    rig.form().Model().config.pageCaptions = {"Renamed"};
    AnswerModal("NoBtn");
    QVERIFY(rig.form().close());
    QVERIFY(!rig.form().isVisible());
    // The file's write time is unchanged, so No saved nothing.
    QCOMPARE(std::filesystem::last_write_time(dir / "show.qv"), written);
    // After the close, the tick reports its port closed.
    QTRY_COMPARE(rig.form().Tick().State(), OutputTick::kPortClosed);
  }

  void answeringYesSavesTheArchiveBeforeClosing() {
    PtyModule module;
    MainRig rig({module.path()});
    TempDir dir;
    QVERIFY(rig.form().Files().SaveAs(dir / "show.qv").empty());
    rig.form().Model().config.pageCaptions = {"Renamed"};
    AnswerModal("YesOkBtn");
    QVERIFY(rig.form().close());
    QVERIFY(!rig.form().isVisible());
    int exitCode = -1;
    // The saved archive is extracted, and its qv7.cnf must hold the renamed page caption.
    QVERIFY(RunCommand(ExtractArchive(dir / "show.qv", dir / "out"), true, exitCode) && exitCode == 0);
    QVERIFY(fileText(dir / "out" / "qv7.cnf").find("TabSheet0=Renamed") != std::string::npos);
  }

  // The working folder goes with the window, so a save the user asked for and did not get keeps
  // the window open.
  void yesWithoutAFileKeepsTheWindowAndTheOutput() {
    PtyModule module;
    MainRig rig({module.path()});
    AnswerModal("YesOkBtn");
    // Yes leads to a file dialog, which is rejected, so no file is chosen.
    WhenModal([](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      if (dialog == nullptr) return false;
      dialog->reject();
      return true;
    });
    QVERIFY(!rig.form().close());
    QVERIFY(rig.form().isVisible());
    QCOMPARE(rig.form().Tick().State(), OutputTick::kRunning);
    // The working folder still exists while the window stays open.
    QVERIFY(std::filesystem::exists(GetVar("project_path")));
  }

  void theFileCommandsGoThroughTheirDialogs() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    const std::size_t demoFixtures = rig.form().Model().club.fixtures.size();
    const QString usb = QString::fromStdString("Lumetra USB:" + module.path());
    TempDir dir;
    // Given without an extension; the save adds .qv.
    chooseFile(dir / "copy");
    rig.child<QAction>("actSaveAs").trigger();
    QVERIFY(std::filesystem::exists(dir / "copy.qv"));
    QCOMPARE(rig.caption(), usb + " [copy.qv]");

    rig.child<QAction>("actNew").trigger();
    QVERIFY(rig.form().Model().club.fixtures.empty());
    QCOMPARE(rig.caption(), usb + " []");

    chooseFile(dir / "copy.qv");
    rig.child<QAction>("actOpen").trigger();
    QCOMPARE(rig.form().Model().club.fixtures.size(), demoFixtures);
    QCOMPARE(rig.caption(), usb + " [copy.qv]");
    // The newest entry is Recent2 while two are listed; Recent3 has none and stays hidden.
    QVERIFY(rig.child<QAction>("actRecent1").isVisible());
    QCOMPARE(rig.child<QAction>("actRecent1").text(), "demo");
    QCOMPARE(rig.child<QAction>("actRecent2").text(), "copy");
    QVERIFY(!rig.child<QAction>("actRecent3").isVisible());

    int exitCode = -1;
    // Extracted so the loose library file can be imported into a new project. The import brings
    // back the demo's fixtures without naming an archive, so the caption shows none.
    QVERIFY(RunCommand(ExtractArchive(dir / "copy.qv", dir / "loose"), true, exitCode) && exitCode == 0);
    rig.child<QAction>("actNew").trigger();
    chooseFile(dir / "loose" / "library.qv7");
    rig.child<QAction>("actImport").trigger();
    QCOMPARE(rig.form().Model().club.fixtures.size(), demoFixtures);
    QCOMPARE(rig.caption(), usb + " []");

    // The recent entry reopens the demo archive.
    rig.child<QAction>("actRecent1").trigger();
    QCOMPARE(rig.caption(), usb + " [demo.qv]");
  }

  void pagesAndIconsMovementReachTheFloorArea() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    WhenModal([](QWidget& modal) {
      // Only the pages dialog is handled. AddBtn adds a page, and the page is kept although the
      // dialog is then rejected.
      if (modal.objectName() != "TFloorsForm") return false;
      modal.findChild<QPushButton*>("AddBtn")->click();
      qobject_cast<QDialog*>(&modal)->reject();
      return true;
    });
    rig.child<QAction>("actPages").trigger();
    QCOMPARE(rig.form().Model().config.pageCaptions.size(), 3U);
    QCOMPARE(rig.child<QTabWidget>("PageControl").count(), 3);
    // The added page, index 2, becomes the current tab.
    QCOMPARE(rig.child<QTabWidget>("PageControl").currentIndex(), 2);

    clickIcon(rig, "Spot 1");
    // Movement mode clears the selection and sets every icon's state to 0. A second trigger leaves
    // the mode.
    rig.child<QAction>("actIconsMovement").trigger();
    QVERIFY(rig.form().Icons().movementMode());
    QVERIFY(rig.form().Icons().selection.empty());
    for (const LuDevIcon& icon : rig.form().Icons().icons) QCOMPARE(icon.state, 0);
    rig.child<QAction>("actIconsMovement").trigger();
    QVERIFY(!rig.form().Icons().movementMode());
  }

  void theDemoShowWithSomeFixturesSelected() {
    PtyModule module(1024, "Stage");
    MainRig rig({module.path()}, {kDemoArchive});
    // Waits until the window is exposed, so the screenshot shows it painted.
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form()));
    for (const char* name : {"Spot 1", "Spot 2", "Wash 1", "Wash 2"}) clickIcon(rig, name);
    rig.child<QToolButton>("MusicSBtn").click();
    rig.form().UpdateActions();
    QCOMPARE(rig.form().Icons().selection.size(), 4U);
    SaveScreenshot(rig.form(), "main-window.png");
  }
};

int runMainWindowTests(int argc, char** argv) {
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
