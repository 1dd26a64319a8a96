/*
 * Tests LuPanel over the fixture's store and live DMX space. Cue and sequence presses change the
 * live cue's engines, flash buttons play while held and return to the latched button, and master
 * and global controls reach the live cue and the shared generator factors. Update builds the view
 * from that state. Locked zones keep their engines through cue recalls. Buttons of deleted cues or
 * sequences are emptied on the next press or refresh, and the panel saves, loads and exports its
 * buttons.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "common/FileBytes.h"
#include "playback/engine/BarMappings.h"
#include "support/TestFiles.h"

namespace {

// Cue 1 is "Show", with Wash in slot 0 and Chase in slot 1 at 0.8; slot 1 is locked.
TEST_F(PanelTest, CuePressRecallsTheCueAndPressingItAgainMakesAnEmptyCueLive) {
  panel->AssignCue(0, 1);
  Lock(1) = true;
  panel->SetGlobalSpeed(40);

  EXPECT_TRUE(panel->PressCue(0));
  EXPECT_EQ(Live().number, 1);
  EXPECT_EQ(LiveSequenceIn(0), 1);
  EXPECT_EQ(LiveSequenceIn(1), 0) << "zone 2 is locked and keeps its engine";
  EXPECT_TRUE(Live().engines[0].running);
  PanelView view = panel->Update();
  EXPECT_TRUE(view.cueCells[0].lit);
  EXPECT_EQ(view.cueCells[0].caption, "Show");
  // The global offset of 40 does not survive recalling the cue, and 80 is Show's intensity of 0.8
  // as a percent.
  EXPECT_EQ(view.speed, 0);
  EXPECT_EQ(view.masterIntensity, 80);

  panel->PressSequence(1, 0);  // nothing assigned: nothing happens
  panel->AssignSequence(1, 0, 3);
  // A sequence press still plays in a locked zone.
  panel->PressSequence(1, 0);
  ASSERT_EQ(LiveSequenceIn(1), 3);

  // The lit cue button makes an empty cue, number 0, live, and the unlocked slots are emptied.
  EXPECT_TRUE(panel->PressCue(0));
  EXPECT_EQ(Live().number, 0);
  EXPECT_EQ(LiveSequenceIn(0), 0);
  EXPECT_EQ(LiveSequenceIn(1), 3) << "the locked zone keeps playing";
  EXPECT_TRUE(Live().engines[1].running);
  view = panel->Update();
  EXPECT_FALSE(view.cueCells[0].lit);
  EXPECT_FALSE(view.zones[1].cells[0].lit) << "a cue press darkens every zone button";
  EXPECT_EQ(view.zones[1].playing, "Strobe");
}

TEST_F(PanelTest, ManualModeKeepsTheLiveIntensityAcrossACueChange) {
  panel->AssignCue(0, 1);
  panel->AssignCue(1, 2);
  panel->PressCue(0);
  panel->ToggleIntensityMode();
  // In MANUAL the bar value 29 becomes intensity 0.29, and recalling cue 2, stored at 0.3, keeps
  // it.
  panel->SetMasterIntensity(29);
  panel->PressCue(1);
  EXPECT_DOUBLE_EQ(Live().intensity, 0.29);
  EXPECT_DOUBLE_EQ(Live().engines[2].cueIntensity, 0.29);
  const PanelView view = panel->Update();
  EXPECT_EQ(view.masterIntensity, 29) << "the bar shows the position it was set to";
  EXPECT_EQ(view.modeCaption, (Caption{{"MANUAL", true}}));
  // A caption is a list of text parts with a flag each: the label is flagged and the value is not.
  EXPECT_EQ(view.masterIntensityCaption, (Caption{{"INTENSITY", true}, {" : 29", false}}));

  panel->ToggleIntensityMode();
  panel->PressCue(0);
  // Back in AUTO the bar follows the live cue: Show's 0.8 gives 80.
  EXPECT_EQ(panel->Update().masterIntensity, 80);
  Live().SetIntensity(0.57);
  EXPECT_EQ(panel->Update().masterIntensity, 57) << "AUTO follows the live cue";
}

TEST_F(PanelTest, ACueDeletedSinceCaptioningIsNotRecalled) {
  panel->AssignCue(5, 2);
  // The store then holds one cue, so id 2 no longer resolves: the press fails and empties the
  // button.
  store.RemoveCue(1);
  EXPECT_FALSE(panel->PressCue(5));
  EXPECT_EQ(panel->Buttons().cueButtons.At(5).id, 0);
  EXPECT_EQ(Live().number, 0);
  EXPECT_FALSE(panel->PressCue(32));
}

TEST_F(PanelTest, CueMenuAndPages) {
  EXPECT_EQ(panel->CueMenuAt(3), CueMenu{false});
  panel->AssignCue(3, 1);
  // The menu is enabled once the button holds a cue.
  EXPECT_EQ(panel->CueMenuAt(3), CueMenu{true});
  panel->PressCue(3);
  EXPECT_FALSE(panel->CueMenuAt(3)) << "no menu on the lit button";

  panel->SelectCuePage(2);
  EXPECT_EQ(panel->Update().cuePageLetter, 'C');
  // Page C has nothing assigned; the assignment above went to page A.
  EXPECT_EQ(panel->Update().cueCells[3].caption, "");
  panel->SelectCuePage(10);
  panel->SelectCuePage(0);
  PanelView view = panel->Update();
  EXPECT_TRUE(view.cueCells[3].lit) << "a lit cue stays lit across pages";
  panel->RemoveCue(3);
  EXPECT_FALSE(panel->Update().cueCells[3].lit);
}

TEST_F(PanelTest, SequencePressPlaysWithTheButtonsMusicBits) {
  panel->AssignSequence(4, 2, 2);
  panel->SetMusicBits(4, 2, 8);
  // The second call is ignored, and the bits stay 8.
  panel->SetMusicBits(4, 2, 3);  // not a menu value
  Live().slotOverride[4] = true;
  EXPECT_TRUE(panel->PressSequence(4, 2));
  const LuCue& live = Live();
  const LuSeqEngine& engine = live.engines[4];
  EXPECT_EQ(engine.sequenceNumber, 2);
  EXPECT_TRUE(engine.music);
  EXPECT_EQ(engine.musicBits, 8u);
  EXPECT_TRUE(engine.running);
  // The engine follows zone 4's override percent and override flag.
  EXPECT_TRUE(engine.IsBoundTo(&live.slotOverridePercent[4], &live.slotOverride[4]));

  panel->Stop();
  panel->PressSequence(4, 2);
  EXPECT_EQ(Live().engines[4].sequenceNumber, 0) << "the lit button empties the zone";
  panel->PressSequence(4, 2);
  EXPECT_EQ(Live().engines[4].sequenceNumber, 2);
  EXPECT_FALSE(Live().engines[4].running) << "a stopped cue does not start it";
}

TEST_F(PanelTest, SequenceMenuEnablesItsItemsOnlyForAnAssignedButton) {
  EXPECT_EQ(panel->SequenceMenuAt(0, 0), (SequenceMenu{false, false, false, false, 0}));
  // On an unassigned button the flash and music changes are dropped, so the menu stays all off.
  panel->ToggleFlash(0, 0);
  panel->SetMusicBits(0, 0, 2);
  EXPECT_EQ(panel->SequenceMenuAt(0, 0), (SequenceMenu{false, false, false, false, 0}));
  panel->AssignSequence(0, 0, 1);
  panel->ToggleFlash(0, 0);
  panel->SetMusicBits(0, 0, 2);
  // One toggle after the assignment turns flash on, so the earlier toggle had no effect. The last
  // field is the music bits, 2.
  EXPECT_EQ(panel->SequenceMenuAt(0, 0), (SequenceMenu{true, true, true, true, 2}));
  panel->PressSequence(0, 0);
  EXPECT_FALSE(panel->SequenceMenuAt(0, 0));
  // Zone 16 and row 8 are out of range.
  EXPECT_FALSE(panel->SequenceMenuAt(16, 0));
  EXPECT_FALSE(panel->SequenceMenuAt(0, 8));
}

// Zone 1 latches row 2 of page A; a flash button on page C plays while held.
TEST_F(PanelTest, FlashPlaysWhileHeldAndReturnsToTheLatchedButton) {
  panel->AssignSequence(0, 2, 1);
  EXPECT_TRUE(panel->PressSequence(0, 2));
  // A non-flash button returns false on release and stays latched.
  EXPECT_FALSE(panel->ReleaseSequence(0, 2));
  panel->NextZonePage(0);
  panel->NextZonePage(0);
  panel->AssignSequence(0, 5, 3);
  panel->ToggleFlash(0, 5);

  panel->PressSequence(0, 5);
  EXPECT_EQ(LiveSequenceIn(0), 3);
  // Releasing the flash button returns true and brings back the latched sequence 1.
  EXPECT_TRUE(panel->ReleaseSequence(0, 5));
  EXPECT_EQ(LiveSequenceIn(0), 1);
  const PanelView view = panel->Update();
  EXPECT_EQ(view.zones[0].pageLetter, 'C');
  EXPECT_FALSE(view.zones[0].cells[5].lit);
  EXPECT_TRUE(panel->Buttons().zones[0].pages[0][2].Lit());

  panel->PreviousZonePage(0);
  panel->PreviousZonePage(0);
  panel->PressSequence(0, 2);  // unlatch: the zone is left empty
  panel->ReleaseSequence(0, 2);
  panel->NextZonePage(0);
  panel->NextZonePage(0);
  panel->PressSequence(0, 5);
  panel->ReleaseSequence(0, 5);
  // The zone was unlatched above, so releasing the flash leaves nothing to return to.
  EXPECT_EQ(LiveSequenceIn(0), 0);
}

TEST_F(PanelTest, FlashWithNothingLatchedLeavesTheZoneEmpty) {
  panel->AssignSequence(6, 0, 2);
  panel->ToggleFlash(6, 0);
  panel->PressSequence(6, 0);
  EXPECT_EQ(LiveSequenceIn(6), 2);
  panel->ReleaseSequence(6, 0);
  EXPECT_EQ(LiveSequenceIn(6), 0);
  EXPECT_FALSE(panel->Buttons().zones[6].At(0).IsActive());
}

TEST_F(PanelTest, FlashMemoryOutlivesThePanel) {
  panel->AssignSequence(3, 1, 1);
  panel->PressSequence(3, 1);
  panel->ReleaseSequence(3, 1);
  // The latch is kept in the process-wide flash memory under zone 3.
  EXPECT_EQ(processFlashMemory()[3], (FlashLatch{1, 0}));
  panel = std::make_unique<LuPanel>(store, space, names);
  panel->AssignSequence(3, 1, 1);
  panel->AssignSequence(3, 7, 2);
  panel->ToggleFlash(3, 7);
  panel->PressSequence(3, 7);
  panel->ReleaseSequence(3, 7);
  // The rebuilt panel never pressed row 1, so the return to sequence 1 comes from that memory.
  EXPECT_EQ(LiveSequenceIn(3), 1);
}

TEST_F(PanelTest, ZonePagesStopAtAAndJ) {
  panel->PreviousZonePage(2);
  EXPECT_EQ(panel->Update().zones[2].pageLetter, 'A');
  // Twelve steps from A stop at J, page index 9.
  for (int k = 0; k < 12; ++k) panel->NextZonePage(2);
  EXPECT_EQ(panel->Update().zones[2].pageLetter, 'J');
  EXPECT_EQ(panel->Buttons().zones[2].Page(), 9u);
  // Calls on zones 16 and 99 only need to return.
  panel->NextZonePage(16);
  panel->PreviousZonePage(99);
}

TEST_F(PanelTest, ZonesPastTheTenthWidenWhileTheyHoldASequence) {
  ZoneWidths widths = panel->ColumnWidths();
  // Six empty zones past the tenth take 2 each, and the first ten share the rest: (100 − 12) / 10
  // = 8.8, kept as 8.
  EXPECT_EQ(widths[0], 8) << "(100 - 12) / 10";
  EXPECT_EQ(widths[11], 2);

  panel->AssignSequence(11, 0, 1);
  widths = panel->ColumnWidths();
  EXPECT_EQ(panel->AssignedCounts()[11], 1);
  // Zone index 11 is now wide: the five narrow zones take 10, and (100 − 10) / 11 = 8.18 gives 8.
  EXPECT_EQ(widths[11], 8) << "(100 - 10) / 11";
  EXPECT_EQ(widths[12], 2);
  EXPECT_EQ(panel->Update().zones[11].widthPercent, 8);

  panel->RemoveSequence(11, 0);
  EXPECT_EQ(panel->ColumnWidths()[11], 2);
  EXPECT_EQ(panel->ColumnWidths()[0], 8);

  for (std::size_t zone = 10; zone < kZones; ++zone) panel->AssignSequence(zone, 0, 2);
  // With all sixteen wide, 100 / 16 = 6.25 gives 6.
  EXPECT_EQ(panel->ColumnWidths(), (ZoneWidths{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));
}

TEST_F(PanelTest, GlobalSpeedIsAnOffsetThatApplyingASpeedResets) {
  Live().SetSpeed(20, true);
  Live().SetGenSpeed(genSpeedFactorOfBar(10), true);
  // The global speed is added to the applied speed, 20 + 30 = 50, and to the generator bar, 10 +
  // 30 = 40, which also sets the shared generator speed.
  panel->SetGlobalSpeed(30);
  EXPECT_EQ(Live().speed, 50);
  EXPECT_EQ(Live().appliedSpeed, 20);
  EXPECT_DOUBLE_EQ(Live().genSpeed, genSpeedFactorOfBar(40));
  EXPECT_DOUBLE_EQ(sharedGenSpeed(), genSpeedFactorOfBar(40));
  EXPECT_EQ(panel->Update().speedCaption, (Caption{{"SPEED", true}, {":  30", false}}));

  panel->SetGlobalSpeed(90);
  // 20 + 90 = 110, capped at 100.
  EXPECT_EQ(Live().speed, 100);
  // Applying a speed drops the offset, so the caption returns to 0.
  Live().SetSpeed(-5, true);
  const PanelView view = panel->Update();
  EXPECT_EQ(view.speed, 0);
  EXPECT_EQ(view.speedCaption, (Caption{{"SPEED", true}, {":  0", false}}));

  // Destroying the panel clears the cue-applied hook.
  panel.reset();
  EXPECT_FALSE(OnCueApplied);
}

TEST_F(PanelTest, MasterControlsReachTheLiveCue) {
  panel->AssignCue(0, 1);
  panel->PressCue(0);
  Lock(0) = true;
  panel->Stop();
  EXPECT_EQ(Live().playState, LuCue::kStopped);
  // Stop halts the generators in unlocked zones.
  EXPECT_FALSE(Live().engines[1].genRunning);
  EXPECT_TRUE(Live().engines[0].genRunning) << "a locked zone keeps its generators";
  panel->Pause();
  EXPECT_EQ(Live().playState, LuCue::kPaused);
  panel->Start();
  EXPECT_EQ(Live().playState, LuCue::kPlaying);
  EXPECT_TRUE(Live().engines[1].running);

  panel->SetGenAmplitude(35);
  EXPECT_DOUBLE_EQ(sharedGenAmplitude(), 0.35);
  EXPECT_EQ(panel->Update().genAmplitudeCaption, (Caption{{"GENERATORS AMPLITUDE", true}, {":  35", false}}));
  // 250 is capped at 100 on the bar.
  panel->SetGenAmplitude(250);
  EXPECT_EQ(panel->Update().genAmplitude, 100);
  EXPECT_EQ(LuPanel::Blackout(), MainWindowAction::Blackout);

  Live().slotOverride[3] = true;
  Live().slotOverridePercent[3] = 40;
  // ManualOff clears slot 3's override, sets its percent back to 100 and unlocks zone 0.
  panel->ManualOff();
  EXPECT_FALSE(Live().slotOverride[3]);
  EXPECT_EQ(Live().slotOverridePercent[3], 100);
  EXPECT_FALSE(Lock(0));
}

TEST_F(PanelTest, UpdateShowsEachZonesIntensityAndLock) {
  // A slotIntensity of 0.45 shows as 45 on the bar.
  Live().engines[2].slotIntensity = 0.45;
  Live().slotOverride[3] = true;
  Live().slotOverridePercent[3] = 70;
  Live().engines[4].slotIntensity = 7.0;  // a stored value off the bar
  Lock(5) = true;
  const PanelView view = panel->Update();
  EXPECT_FALSE(view.zones[2].overridden);
  EXPECT_EQ(view.zones[2].intensityPercent, 45);
  EXPECT_TRUE(view.zones[3].overridden);
  EXPECT_EQ(view.zones[3].intensityPercent, 70);
  // The off-bar value of 7.0 is shown capped at 100.
  EXPECT_EQ(view.zones[4].intensityPercent, 100);
  EXPECT_TRUE(view.zones[5].locked);
  EXPECT_EQ(view.zones[5].name, "Zone 6");
}

TEST_F(PanelTest, ZoneNamesKeepSixteenCharacters) {
  // The name keeps sixteen characters, not bytes; "Ś", "—" and "ó" each take more than one byte in
  // UTF-8.
  panel->RenameZone(0, "Ściana lewa — górna");
  EXPECT_EQ(names[0], "Ściana lewa — gó");
  EXPECT_EQ(panel->EditZoneName(0)->text, "Ściana lewa — gó");
  EXPECT_EQ(panel->EditZoneName(0)->maxLength, 16u);
  // Zone 16 is out of range: the rename is dropped and there is nothing to edit.
  panel->RenameZone(16, "x");
  EXPECT_FALSE(panel->EditZoneName(16));
}

TEST_F(PanelTest, RefreshEmptiesButtonsOfDeletedSequencesAndCountsAgain) {
  panel->AssignSequence(12, 0, 3);
  panel->PressSequence(12, 0);
  // This deletes the third sequence, Strobe, which zone 12's lit button holds.
  store.RemoveSequenceAt(2);
  // Refresh empties that button, recounts zone 12 and narrows its column back to 2.
  panel->RefreshPanel();
  EXPECT_EQ(panel->Buttons().zones[12].At(0).id, 0);
  EXPECT_EQ(panel->AssignedCounts()[12], 0);
  EXPECT_EQ(panel->ColumnWidths()[12], 2);
  EXPECT_FALSE(panel->PressSequence(12, 0));
}

TEST_F(PanelTest, SaveAndLoadRoundTripAndReportAFailedSave) {
  panel->AssignCue(0, 2);
  panel->AssignSequence(12, 3, 3);
  panel->SetMusicBits(12, 3, 8);
  panel->ToggleFlash(12, 3);
  const TempDir dir;
  EXPECT_TRUE(panel->SavePanel(dir / "panel.qv7"));

  LuPanel loaded(store, space, names);
  // Loading gives back the same bytes, counts and captions as the saved panel.
  loaded.LoadPanel(dir / "panel.qv7");
  EXPECT_EQ(loaded.Buttons().toBytes(), readFileBytes(dir / "panel.qv7"));
  EXPECT_EQ(loaded.AssignedCounts()[12], 1);
  EXPECT_EQ(loaded.Update().cueCells[0].caption, "Dark");

  // The directory does not exist, so the save fails with an error message.
  const auto failed = panel->SavePanel(dir / "missing" / "panel.qv7");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind, MessageKind::Error);
}

TEST_F(PanelTest, ExportGivesIdsInFileOrderAndDropsDeletedSequences) {
  panel->SelectCuePage(9);
  panel->AssignCue(31, 2);
  panel->AssignSequence(0, 0, 1);
  panel->AssignSequence(15, 7, 2);
  panel->SetMusicBits(15, 7, 16);
  panel->NextZonePage(1);
  panel->AssignSequence(1, 0, 3);
  panel->SetMusicBits(1, 0, 4);
  store.RemoveSequenceAt(2);

  // Export flattens in file order: a cue sits at page × 32 + cell, and a zone button at zone × 80
  // + page × 8 + row.
  const PanelExport exported = panel->Export();
  ASSERT_EQ(exported.cueIds.size(), 320u);
  ASSERT_EQ(exported.sequenceIds.size(), 1280u);
  ASSERT_EQ(exported.musicBits.size(), 1280u);
  // Page 9 cell 31 is 9 × 32 + 31 = 319.
  EXPECT_EQ(exported.cueIds[319], 2);
  EXPECT_EQ(exported.sequenceIds[0], 1);
  EXPECT_EQ(exported.sequenceIds[15 * 80 + 7], 2);
  EXPECT_EQ(exported.musicBits[15 * 80 + 7], 16);
  EXPECT_EQ(exported.sequenceIds[80 + 8], 0) << "sequence 3 was deleted";
  // The music bits stay when the sequence id is dropped to 0; zone 1, page 1, row 0 is at 80 + 8.
  EXPECT_EQ(exported.musicBits[80 + 8], 4);
}

}  // namespace
