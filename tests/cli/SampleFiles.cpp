/*
 * Builds the sample data that CLI tests write out as a project folder or compare as raw files of
 * each kind. sampleStore's sequences and cues are saved only through file paths, so sampleFiles
 * saves them into a temporary folder and reads the bytes back; the other kinds serialize straight
 * to bytes.
 */
#include "SampleFiles.h"

#include "common/FileBytes.h"
#include "live/PanelFile.h"
#include "support/PlaybackSamples.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

LuGenList sampleGenerators() {
  LuPanTiltGen circle;
  circle.name = "Koło ○";
  circle.pan.enabled = circle.tilt.enabled = true;
  circle.pan.speedPercent = 250;
  circle.pan.phaseModifier = 15;
  circle.tilt.phase = 90;
  circle.tilt.invert = true;
  circle.tilt.masterDirection = false;
  // The second preset starts as a copy of the first, so it differs only in its name and the tilt
  // fields set below.
  LuPanTiltGen line = circle;
  line.name = "Line";
  line.tilt.direction = false;
  line.tilt.amplitudePercent = 40;
  line.tilt.amplitude = 64;
  line.tilt.speed = 12;
  LuGenList list;
  list.Add(circle);
  list.Add(line);
  return list;
}

PanelButtons samplePanel() {
  PanelButtons panel;
  panel.cueButtons.pages[0][0].id = 1;
  panel.cueButtons.pages[9][31].id = 2;
  panel.zones[0].pages[0][3] = {false, 1, 8, 2};
  panel.zones[15].pages[9][7] = {false, 0, 16, 1};
  return panel;
}

std::vector<SampleFile> sampleFiles() {
  const LuLibrary library = sampleLibrary();
  LuSeque store = sampleStore();
  // The folder and the two files in it are removed when dir goes out of scope at return, after
  // readFileBytes has read them; value() throws if a read failed.
  const TempDir dir;
  store.SaveSequences(dir / "sequences.qv7");
  store.SaveCues(dir / "cues.qv7");
  return {{DataFileKind::Library, library.toBytes()},
          {DataFileKind::Dev, deviceFileBytes(richDevice())},
          {DataFileKind::Club, sampleClub(library).toBytes()},
          {DataFileKind::Groups, sampleGroups().toBytes()},
          {DataFileKind::Cues, readFileBytes(dir / "cues.qv7").value()},
          {DataFileKind::Sequences, readFileBytes(dir / "sequences.qv7").value()},
          {DataFileKind::Generators, sampleGenerators().toBytes()},
          {DataFileKind::Panel, samplePanel().toBytes()}};
}

Bytes rejectedSequencesFile() {
  GoldenBytes bytes;
  bytes.tag("qv7 seq").i32(1).i32(1).i32(1);          // version, next number, one sequence
  bytes.i32(2).i32(1).i32(1);                         // record version, number, one scene
  bytes.i32(2).i32(0).i32(20).i32(1);                 // record version, no statuses, time, one generator
  // Version 9 of the generator record is one the reader refuses, so loading this file fails.
  // Bytes(30) fills the rest of the record with zeros.
  return bytes.i32(0).i32(9).raw(Bytes(30)).bytes();  // channel, record version
}

bool writeSampleProject(const std::filesystem::path& folder) {
  std::filesystem::create_directory(folder);
  const LuLibrary library = sampleLibrary();
  LuSeque store = sampleStore();
  // && stops at the first failed save and returns false, which can leave the folder holding only
  // the earlier files. create_directory does not fail when the folder already exists.
  return library.save(folder / "library.qv7") && sampleClub(library).save(folder / "club.qv7") &&
         store.SaveSequences(folder / "sequences.qv7") && store.SaveCues(folder / "cues.qv7");
}
