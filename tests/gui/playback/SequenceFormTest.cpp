/*
 * Drives the sequence editor and the sequence picker: scene times, navigation, copy and paste,
 * adding and removing scenes, saving to a file, preview and scene properties. Rig shows the editor
 * over a fresh DMX space, sequence store and temporary folder. It lets a test replace the edit
 * sequence with scenes told apart only by their time, so each check compares the list of times.
 * Dialogs the form opens are modal, so each test registers its answer with WhenModalShows or
 * AnswerModal before the click that opens one.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "AccessibleTree.h"
#include "ManualRig.h"
#include "Suites.h"
#include "playback/seqeditor/fSeqList.h"
#include "playback/seqeditor/fSequence.h"
#include "support/TestFiles.h"

namespace {

QString text(QWidget& window, const char* name) { return control<QLineEdit>(window, name).text(); }

// Registers a handler for the next modal dialog that replaces its name field's text and confirms
// with OK; call it before the click that asks for a name.
void answerName(const QString& name) {
  WhenModalShows([name](QWidget& dialog) {
    auto& edit = control<QLineEdit>(dialog, "NameEdit");
    edit.selectAll();
    QTest::keyClicks(&edit, name);
    QTest::mouseClick(&button(dialog, "OkBtn"), Qt::LeftButton);
  });
}

struct Rig {
  // The form is shown at once, so every test starts with the editor open.
  Rig() { form.show(); }

  // Scenes told apart by their time; the scene under edit is the index given.
  void scenes(std::initializer_list<std::uint32_t> times, std::int32_t underEdit) {
    // The lock from space.lock() stays held while state lives, so the scene list and the index
    // under edit change together.
    auto state = space.lock();
    state->editSequence->scenes.clear();
    for (const std::uint32_t time : times) {
      LuScene scene;
      scene.time = time;
      state->editSequence->scenes.push_back(scene);
    }
    // The index must fall inside times.
    state->editScene = underEdit;
  }
  std::vector<std::uint32_t> times() {
    auto state = space.lock();
    std::vector<std::uint32_t> shown;
    for (const LuScene& scene : state->editSequence->scenes) shown.push_back(scene.time);
    return shown;
  }

  LuDmxSpace space;
  LuSeque store;
  TempDir dir;
  // Declared last, so the space, store and folder it takes are built before it and outlive it.
  TSequenceForm form{space, store, dir / "sequences.qv7", nullptr};
};

}  // namespace

class SequenceFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensInEditModeWithOneNewScene() {
    Rig rig;
    QVERIFY(rig.space.lock()->editMode);
    // A new editor holds one scene of 20 units, which shows as 1 second.
    QCOMPARE(rig.times(), std::vector<std::uint32_t>{20});
    QCOMPARE(text(rig.form, "SceneCountEdit"), QString("1"));
    QCOMPARE(text(rig.form, "SecEdit"), QString("1"));
    rig.form.close();
    // Closing the editor leaves edit mode.
    QVERIFY(!rig.space.lock()->editMode);
  }

  // One unit is 50 ms; no button takes a time past 60000 or below 1.
  void timeButtonsAndDisplay() {
    Rig rig;
    rig.scenes({1234}, 0);
    rig.form.refreshNow();
    // 1234 units of 50 ms make 61.7 s, shown as 1 minute, 1 second and 70 hundredths.
    QCOMPARE(text(rig.form, "MinEdit"), QString("1"));
    QCOMPARE(text(rig.form, "SecEdit"), QString("1"));
    QCOMPARE(text(rig.form, "FractionEdit"), QString("70"));
    rig.scenes({59990}, 0);
    // 59990 plus one second, 20 units, would pass 60000, so the press changes nothing; twelve
    // fraction steps then stop at the cap of 60000.
    click(rig.form, "SecUpBtn");
    QCOMPARE(rig.times().front(), 59990u);
    for (int i = 0; i < 12; ++i) click(rig.form, "FractionUpBtn");
    QCOMPARE(rig.times().front(), 60000u);
    rig.scenes({1}, 0);
    // At 1 unit both down buttons leave the time at 1.
    click(rig.form, "FractionDownBtn");
    click(rig.form, "MinDownBtn");
    QCOMPARE(rig.times().front(), 1u);
    // Global time: every scene follows.
    rig.scenes({20, 40, 60}, 1);
    // Turning global time on copies the time of the scene under edit, 40, to every scene; one
    // second up then moves all three to 60.
    control<QCheckBox>(rig.form, "GlobalTimeCheck").click();
    QCOMPARE(rig.times(), (std::vector<std::uint32_t>{40, 40, 40}));
    click(rig.form, "SecUpBtn");
    QCOMPARE(rig.times(), (std::vector<std::uint32_t>{60, 60, 60}));
  }

  // Three scenes copied, pasted while the second of five is under edit: they become 3-5 and the
  // last of them is under edit.
  void pasteInsertsAfterTheSceneUnderEdit() {
    Rig rig;
    rig.scenes({1, 2, 3, 4, 5}, 2);
    // Copy mode shows Paste and offers a range that starts as scenes 1 to 3.
    click(rig.form, "CopyBtn");
    QVERIFY(button(rig.form, "PasteBtn").isVisible());
    QCOMPARE(text(rig.form, "CopyFromEdit"), QString("1"));
    QCOMPARE(text(rig.form, "CopyToEdit"), QString("3"));
    click(rig.form, "CopyScenesBtn");
    // Scene numbers are shown from one: index 2 shows as 3, and Prev makes it 2.
    click(rig.form, "PrevSceneBtn");
    QCOMPARE(text(rig.form, "SceneNumberEdit"), QString("2"));
    click(rig.form, "PasteBtn");
    // The copied times 1, 2, 3 go in after scene 2, giving 1, 2, 1, 2, 3, 3, 4, 5 with scene 5,
    // the last pasted, under edit.
    QCOMPARE(rig.times(), (std::vector<std::uint32_t>{1, 2, 1, 2, 3, 3, 4, 5}));
    QCOMPARE(text(rig.form, "SceneNumberEdit"), QString("5"));
    QVERIFY(SaveScreenshot(rig.form, "sequence-editor-copy-mode.png"));
    click(rig.form, "CopyBtn");
    QVERIFY(!button(rig.form, "PasteBtn").isVisible());
  }

  void scenesAddInsertRemoveAndWrap() {
    Rig rig;
    rig.scenes({10, 20}, 1);
    // Next from the last scene wraps to the first, and Prev from the first wraps to the last.
    click(rig.form, "NextSceneBtn");
    QCOMPARE(text(rig.form, "SceneNumberEdit"), QString("1"));
    click(rig.form, "PrevSceneBtn");
    QCOMPARE(text(rig.form, "SceneNumberEdit"), QString("2"));
    click(rig.form, "InsertSceneBtn");
    click(rig.form, "AddSceneBtn");
    // Insert and Add each give the new scene the time 20 of the scene under edit, and the last one
    // added, scene 4, is under edit.
    QCOMPARE(rig.times(), (std::vector<std::uint32_t>{10, 20, 20, 20}));
    QCOMPARE(text(rig.form, "SceneNumberEdit"), QString("4"));
    rig.scenes({10}, 0);
    // With a single scene, Remove leaves it in place.
    click(rig.form, "RemoveSceneBtn");
    QCOMPARE(rig.times(), std::vector<std::uint32_t>{10});
  }

  // "Save" of a new sequence asks for a name and writes the file; removing the last stored
  // sequence leaves a new one whose "Save" asks again.
  void saveRenameAndRemove() {
    Rig rig;
    rig.scenes({30, 40}, 0);
    answerName("Chase");
    // A new sequence gets its name from the dialog before it is stored and written to the file.
    click(rig.form, "SaveBtn");
    QCOMPARE(rig.store.sequences.size(), 1u);
    QCOMPARE(rig.store.sequences[0]->name, std::string("Chase"));
    QCOMPARE(control<QTableWidget>(rig.form, "SequencesGrid").item(0, 1)->text(), QString("Chase"));
    QVERIFY(std::filesystem::exists(rig.dir / "sequences.qv7"));

    click(rig.form, "AddSceneBtn");
    // The sequence now has a name, so Save stores its three scenes without asking again.
    click(rig.form, "SaveBtn");
    QCOMPARE(rig.store.sequences[0]->SceneCount(), 3u);

    answerName("Chase 2");
    click(rig.form, "RenameBtn");
    QCOMPARE(rig.store.sequences[0]->name, std::string("Chase 2"));
    QCOMPARE(text(rig.form, "NameEdit"), QString("Chase 2"));

    // The confirmation's Yes/OK button is pressed, and the returned record keeps the dialog's
    // texts for the check below.
    const auto asked = AnswerModal("YesOkBtn");
    click(rig.form, "RemoveBtn");
    QVERIFY(asked->texts.contains("Do you really want to remove sequence?"));
    QVERIFY(rig.store.sequences.empty());
    // Once the last stored sequence is removed, the editor starts over with one new scene of 20
    // units.
    QCOMPARE(rig.times(), std::vector<std::uint32_t>{20});
    bool askedName = false;
    WhenModalShows([&](QWidget& dialog) {
      askedName = dialog.findChild<QLineEdit*>("NameEdit") != nullptr;
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    click(rig.form, "SaveBtn");
    QVERIFY(askedName);
    QVERIFY(rig.store.sequences.empty());
  }

  void aFailedSaveShowsWhyAndKeepsTheWorkingCopy() {
    LuDmxSpace space;
    LuSeque store;
    TempDir dir;
    // Nothing creates the missing subfolder, so the save cannot write its file; the error is
    // answered and the edit sequence keeps its two scenes and its new name.
    TSequenceForm form(space, store, dir / "missing" / "sequences.qv7", nullptr);
    form.show();
    click(form, "AddSceneBtn");
    answerName("Chase");
    const auto refused = AnswerModal("YesOkBtn");
    click(form, "SaveBtn");
    QVERIFY(refused->answered);
    QCOMPARE(space.lock()->editSequence->SceneCount(), 2u);
    QCOMPARE(space.lock()->editSequence->name, std::string("Chase"));
  }

  // The preview disables editing until "Stop"; "Scene properties" lists the scene's channels.
  void previewAndSceneProperties() {
    Rig rig;
    {
      auto state = rig.space.lock();
      // Manual values on channels 7 and 3 become the scene's channels; the dialog lists them by
      // channel, so 3 comes first and 99 stands beside 7.
      state->SetManual(7, 99);
      state->SetManual(3, 12);
    }
    bool listed = false;
    WhenModalShows([&](QWidget& dialog) {
      auto& grid = control<QTableWidget>(dialog, "ChannelsGrid");
      listed = grid.rowCount() == 2 && grid.item(0, 0)->text() == "3" && grid.item(1, 1)->text() == "99";
      SaveScreenshot(dialog, "scene-properties.png");
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    click(rig.form, "ScenePropertiesBtn");
    QVERIFY(listed);

    click(rig.form, "StartBtn");
    QVERIFY(rig.form.previewRunning());
    // While the preview runs the editing buttons are disabled, and Stop enables them again.
    QVERIFY(!button(rig.form, "AddSceneBtn").isEnabled());
    click(rig.form, "PauseBtn");
    QVERIFY(rig.space.lock()->editEngine.paused);
    click(rig.form, "StopBtn");
    QVERIFY(!rig.form.previewRunning());
    QVERIFY(button(rig.form, "AddSceneBtn").isEnabled());
  }

  void pickerReturnsTheChosenSequence() {
    LuSeque store;
    for (const char* name : {"Intro", "Chase"}) {
      LuSequence sequence;
      sequence.name = name;
      store.AddSequence(sequence);
    }
    TSeqListForm picker(store, nullptr);
    picker.show();
    QVERIFY2(accessibilityProblems(picker).isEmpty(), qPrintable(accessibilityProblems(picker).join("; ")));
    QVERIFY(SaveScreenshot(picker, "sequence-picker.png"));
    // Row 1 is the second stored sequence, so chosen returns index 1.
    control<QTableWidget>(picker, "SequencesGrid").setCurrentCell(1, 1);
    click(picker, "LoadBtn");
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.chosen(), std::optional<std::size_t>(1));
    TSeqListForm cancelled(store, nullptr);
    cancelled.show();
    // Escape rejects the picker, and chosen then holds no index.
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    QVERIFY(!cancelled.chosen());
  }

  void everyControlIsNamedOnce() {
    Rig rig;
    // Copy mode is turned on so that its extra controls are part of the accessibility check.
    click(rig.form, "CopyBtn");
    QVERIFY2(accessibilityProblems(rig.form).isEmpty(), qPrintable(accessibilityProblems(rig.form).join("; ")));
    QAccessibleInterface* smooth = accessibleChild(rig.form, "SmoothChangeCheck");
    // The toggle action may run after the call, so the test polls until the sequence's fade flag
    // is set.
    smooth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(rig.space.lock()->editSequence->fade);
  }
};

int runSequenceFormTests(int argc, char** argv) {
  SequenceFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "SequenceFormTest.moc"
