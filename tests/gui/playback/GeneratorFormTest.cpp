/*
 * Tests the pan/tilt generator editor and its preset list on one moving head installed at channel
 * 20, with a scene opened for editing before the form is shown. Results are read back from the
 * generators stored in the scene under edit, taken under the space's lock, and from bar positions,
 * so each test checks both the model and the window. Dialogs the forms raise, namely the preset
 * list, the name prompt, confirmations and file dialogs, are answered by handlers set up before
 * the click that opens them. Preset files go to a temporary directory and are read back with
 * LuGenList::FromBytes.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "common/FileBytes.h"
#include "playback/manual/fGenList.h"
#include "playback/manual/fGenerator.h"
#include "support/FileDialogTesting.h"
#include "support/TestFiles.h"

namespace {

// The head at 20: pan generator on 19, tilt on 21.
constexpr std::int32_t kPan = 19;
constexpr std::int32_t kTilt = 21;

// Copies the generator for channel out of the scene under edit while holding the lock;
// editSequence must be set.
LuGenerator generatorIn(LuDmxSpace& space, std::int32_t channel) {
  auto state = space.lock();
  return state->editSequence->scenes.at(static_cast<std::size_t>(state->editScene)).GeneratorOf(channel);
}

// Pan and tilt recorded in the scene under edit, as the pad leaves them.
void recordPanTilt(LuDmxSpace& space, const FixtureSelection& selection) {
  auto state = space.lock();
  for (const auto& fixture : selection) {
    // The optional is dereferenced, so every fixture in selection must have pan and tilt channels.
    const auto channels = panTiltChannelsOf(*fixture);
    state->SetManual(channels->pan, 128);
    state->SetManual(channels->tilt, 128);
  }
}

bool checkedForScreenReader(QWidget& window, const char* name) {
  // Reads checked through the accessibility interface, the state a screen reader announces, rather
  // than from the button itself.
  return QAccessible::queryAccessibleInterface(&button(window, name))->state().checked;
}

QTableWidget& grid(QWidget& list) { return control<QTableWidget>(list, "PresetsGrid"); }

// The preset list, opened by "Generators", handed to act while it shows.
void whenListShows(std::function<void(TGenListForm&)> act) {
  // The handler returns false for any modal that is not the preset list, and true once the list
  // has been handed to act.
  WhenModal([act = std::move(act)](QWidget& modal) {
    auto* list = qobject_cast<TGenListForm*>(&modal);
    if (list == nullptr) return false;
    act(*list);
    return true;
  });
}

void answerName(const QString& name) {
  WhenModalShows([name](QWidget& dialog) {
    auto& edit = control<QLineEdit>(dialog, "NameEdit");
    edit.selectAll();
    QTest::keyClicks(&edit, name);
    QTest::mouseClick(&button(dialog, "OkBtn"), Qt::LeftButton);
  });
}

LuGenList threePresets() {
  LuGenList presets;
  LuGenerator wide;
  wide.amplitude = 40;
  // Only Circle differs from the defaults, with amplitude 40 on both axes, which the load test
  // checks after applying it.
  presets.Add(LuPanTiltGen{"Circle", wide, wide});
  presets.Add(LuPanTiltGen{"Line", {}, {}});
  presets.Add(LuPanTiltGen{"Eight", {}, {}});
  return presets;
}

struct Rig {
  Rig() {
    // Editing must start before recording, because recordPanTilt writes into the scene under edit.
    startEditing(space, 1);
    recordPanTilt(space, selection);
    form.setSelection(selection);
    form.show();
  }

  LuDmxSpace space;
  LuGenList presets = threePresets();
  TempDir dir;
  FixtureSelection selection{installed(headType(), 20)};
  // Declared last, after the members that its constructor and its path lambda use.
  TGeneratorForm form{space, presets, [this] { return dir / "generators.qv7"; }, nullptr};
};

}  // namespace

class GeneratorFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void masterSpeedBarMapsToBothPercents() {
    Rig rig;
    struct Case {
      int bar;
      int percent;
    };
    // The cases do not lie on one straight line: -100 gives 10 and 100 gives 1000, yet 50 gives
    // 550 instead of the 752.5 a line through the ends would give.
    for (const Case c : {Case{-100, 10}, Case{100, 1000}, Case{50, 550}}) {
      setByAccessibility(rig.form, "MasterSpeedTBar", c.bar);
      QCOMPARE(generatorIn(rig.space, kPan).speedPercent, c.percent);
      QCOMPARE(generatorIn(rig.space, kTilt).speedPercent, c.percent);
      // Reading the bar back shows that the percent returns the same position.
      QCOMPARE(bar(rig.form, "MasterSpeedTBar").Position(), c.bar);
    }
  }

  // The figure keeps its tilt size while the pan bar becomes absolute: tilt 100 at 50 % turns
  // into tilt 50 at 100 %.
  void axisBarFoldsTheMasterIntoBothAxes() {
    Rig rig;
    setByAccessibility(rig.form, "TiltAmplitudeTBar", 100);
    setByAccessibility(rig.form, "MasterAmplitudeTBar", 50);
    // Moving the pan bar folds the master's 50 into both axes: the master returns to 100, tilt's
    // 100 becomes 50, and pan takes its 90 as given.
    setByAccessibility(rig.form, "PanAmplitudeTBar", 90);
    const LuGenerator t = generatorIn(rig.space, kTilt);
    QCOMPARE(t.amplitude, 50);
    QCOMPARE(t.amplitudePercent, 100);
    QCOMPARE(generatorIn(rig.space, kPan).amplitude, 90);
    QCOMPARE(bar(rig.form, "MasterAmplitudeTBar").Position(), 100);
    QCOMPARE(bar(rig.form, "TiltAmplitudeTBar").Position(), 50);
  }

  // The refresh shows the model without editing it; the caption names the fixture.
  void refreshFollowsTheSceneWithoutFiringTheBars() {
    Rig rig;
    {
      // Edits the model directly under the lock and releases it before waiting, so the form's
      // refresh can read the new values.
      auto state = rig.space.lock();
      LuGenerator& tilt = *state->editSequence->scenes[0].generators.find(kTilt);
      tilt.speed = 77;
      tilt.phase = 33;
    }
    const LuGenerator before = generatorIn(rig.space, kPan);
    QTRY_COMPARE(bar(rig.form, "TiltSpeedTBar").Position(), 77);
    QCOMPARE(bar(rig.form, "TiltPhaseTBar").Position(), 33);
    // Pan is unchanged, which shows that moving the bars during the refresh wrote nothing back.
    QVERIFY(generatorIn(rig.space, kPan) == before);
    QVERIFY(rig.form.windowTitle().startsWith("Fixture 20 -> "));
  }

  void directionButtons() {
    Rig rig;
    // Right starts checked; clicking it again keeps it checked and sets pan's direction.
    QVERIFY(checkedForScreenReader(rig.form, "MasterRightBtn"));
    click(rig.form, "MasterRightBtn");
    QVERIFY(generatorIn(rig.space, kPan).direction);
    QVERIFY(checkedForScreenReader(rig.form, "MasterRightBtn"));
    // Left clears masterDirection and the direction of both axes.
    click(rig.form, "MasterLeftBtn");
    QVERIFY(!generatorIn(rig.space, kPan).masterDirection);
    QVERIFY(!generatorIn(rig.space, kPan).direction);
    QVERIFY(!generatorIn(rig.space, kTilt).direction);
    QVERIFY(checkedForScreenReader(rig.form, "MasterLeftBtn"));
    QVERIFY(!checkedForScreenReader(rig.form, "MasterRightBtn"));
    // An axis button changes only its own axis.
    click(rig.form, "TiltRightBtn");
    QVERIFY(generatorIn(rig.space, kTilt).direction);
    QVERIFY(!generatorIn(rig.space, kPan).direction);
  }

  // Without a scene under edit there is nothing to shape.
  void disabledWithoutAScene() {
    LuDmxSpace space;
    LuGenList presets;
    // startEditing is not called here, so there is no scene under edit.
    TGeneratorForm form(space, presets, [] { return std::filesystem::path(); }, nullptr);
    form.setSelection({installed(headType(), 20)});
    form.show();
    QVERIFY(!form.isEnabled());
    form.close();
    QVERIFY(form.closed());
  }

  // "Generators" applies the preset chosen in the list; "Save" appends the figure under a name.
  void loadAndSavePresets() {
    Rig rig;
    // Armed before GeneratorsBtn, because the list opens as a modal; row 0 is Circle.
    whenListShows([](TGenListForm& list) {
      grid(list).setCurrentCell(0, 0);
      click(list, "LoadBtn");
    });
    click(rig.form, "GeneratorsBtn");
    QCOMPARE(generatorIn(rig.space, kPan).amplitude, 40);
    QVERIFY(generatorIn(rig.space, kTilt).enabled);
    QCOMPARE(bar(rig.form, "PanAmplitudeTBar").Position(), 40);

    // Save asks for a name, so the answer is queued first; the new preset is appended at index 3.
    answerName("Mine");
    click(rig.form, "SaveBtn");
    QCOMPARE(rig.presets.Count(), 4u);
    QCOMPARE(rig.presets.At(3).name, std::string("Mine"));
    QVERIFY(rig.presets.At(3).pan == generatorIn(rig.space, kPan));

    // Row 1 is Line, which is all defaults, so loading it resets pan's amplitude.
    whenListShows([](TGenListForm& list) {
      // A view takes a double click only on the row its press went to.
      const QPoint line = grid(list).visualItemRect(grid(list).item(1, 0)).center();
      QTest::mouseClick(grid(list).viewport(), Qt::LeftButton, {}, line);
      QTest::mouseDClick(grid(list).viewport(), Qt::LeftButton, {}, line);
    });
    click(rig.form, "GeneratorsBtn");
    QCOMPARE(generatorIn(rig.space, kPan).amplitude, LuGenerator{}.amplitude);
  }

  void renameAndRemove() {
    TempDir dir;
    LuGenList presets = threePresets();
    TGenListForm list(presets, dir / "generators.qv7", nullptr);
    grid(list).setCurrentCell(1, 0);
    answerName("Wide line");
    // Renaming changes both the preset and its grid cell.
    click(list, "RenameBtn");
    QCOMPARE(presets.At(1).name, std::string("Wide line"));
    QCOMPARE(grid(list).item(1, 0)->text(), QString("Wide line"));

    // Answering No keeps all three presets and writes no file.
    AnswerModal("NoBtn");
    click(list, "RemoveBtn");
    QCOMPARE(presets.Count(), 3u);
    QVERIFY(!std::filesystem::exists(dir / "generators.qv7"));
    // Yes removes Line, so Eight moves up to index 1, and the list of two presets is written to
    // the file.
    const auto asked = AnswerModal("YesOkBtn");
    click(list, "RemoveBtn");
    QVERIFY(asked->texts.contains("Do you really want to remove generator?"));
    QCOMPARE(presets.Count(), 2u);
    QCOMPARE(presets.At(1).name, std::string("Eight"));
    QCOMPARE(grid(list).rowCount(), 2);
    const auto written = LuGenList::FromBytes(*readFileBytes(dir / "generators.qv7"));
    QVERIFY(written && written->Count() == 2);
  }

  // Export writes a whole generators file of the one preset; importing a file of three takes
  // only its first and selects it; a file that is not a generators file changes nothing.
  void exportImportRoundTrip() {
    TempDir dir;
    LuGenList presets = threePresets();
    TGenListForm list(presets, dir / "generators.qv7", nullptr);
    grid(list).setCurrentCell(0, 0);
    // The file dialog answer is armed first, and the helper records the proposed name and filters
    // it saw.
    const auto exporting = AnswerFileDialog("ExportPresetDlg", dir / "circle.qvg");
    click(list, "ExportBtn");
    QCOMPARE(exporting->proposedName, QString("Circle"));
    QCOMPARE(exporting->filters, QStringList{"generator (*.qvg)"});
    const auto exported = LuGenList::FromBytes(*readFileBytes(dir / "circle.qvg"));
    QVERIFY(exported && exported->Count() == 1);
    QVERIFY(exported->At(0) == presets.At(0));

    // A file of three presets; import takes only its first entry, Circle, so Circle appears twice
    // after both imports.
    QVERIFY(threePresets().SaveGenerators(dir / "three.qvg"));
    for (const char* file : {"circle.qvg", "three.qvg"}) {
      AnswerFileDialog("ImportPresetDlg", dir / file);
      click(list, "ImportBtn");
    }
    QCOMPARE(presets.Count(), 5u);
    QCOMPARE(presets.At(3).name, std::string("Circle"));
    QCOMPARE(presets.At(4).name, std::string("Circle"));
    // The last imported preset is selected, so row 4 is current.
    QCOMPARE(grid(list).currentRow(), 4);

    // Bytes that the import refuses: it shows a message, which is answered, and adds nothing.
    writeBytes(dir / "club.qvg", Bytes{'q', 'v', '7', ' ', 'c', 'l', 'u', 'b', 0, 1, 2});
    AnswerFileDialog("ImportPresetDlg", dir / "club.qvg");
    const auto refused = AnswerModal("YesOkBtn");
    click(list, "ImportBtn");
    QVERIFY(refused->answered);
    QCOMPARE(presets.Count(), 5u);
  }

  void accessibleAndClosedByEscape() {
    Rig rig;
    QVERIFY2(accessibilityProblems(rig.form).isEmpty(), qPrintable(accessibilityProblems(rig.form).join("; ")));
    QAccessibleInterface* left = QAccessible::queryAccessibleInterface(&button(rig.form, "PanLeftBtn"));
    // Presses PanLeft through its accessibility action, as a screen reader would, then waits for
    // the model to change.
    left->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(!generatorIn(rig.space, kPan).direction);
    QVERIFY(SaveScreenshot(rig.form, "generator-editor.png"));

    // A list created directly, with the editor as its parent, so it can be shown and checked on
    // its own.
    TGenListForm list(rig.presets, rig.dir / "generators.qv7", &rig.form);
    list.show();
    QVERIFY2(accessibilityProblems(list).isEmpty(), qPrintable(accessibilityProblems(list).join("; ")));
    QVERIFY(SaveScreenshot(list, "generator-presets.png"));
    // Escape closes the list without a choice.
    QTest::keyClick(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
    QVERIFY(!list.chosen());
  }
};

// Returns QTest::qExec's result, which is 0 when every test passes.
int runGeneratorFormTests(int argc, char** argv) {
  GeneratorFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "GeneratorFormTest.moc"
