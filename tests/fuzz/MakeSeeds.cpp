// Writes a starting corpus for each reader: current and legacy files using every field.
#include <cstdio>
#include <filesystem>

#include "common/FileBytes.h"
#include "live/PanelFile.h"
#include "playback/engine/Seque.h"
#include "playback/generators/PanTiltGen.h"
#include "support/PlaybackSamples.h"
#include "support/QxfSamples.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The folder is created on first use; a failed write returns false, which stops main's chain of
// seeds.
bool seed(const fs::path& folder, const char* name, const Bytes& bytes) {
  fs::create_directories(folder);
  return replaceFile(folder / name, bytes);
}

template <class List>
std::int32_t countOf(const List& list) {
  // Counts are written as 32-bit fields, so the size is narrowed to int32.
  return static_cast<std::int32_t>(list.size());
}

// As an old version wrote them: no tag, no record versions, statuses without pair roles, scenes
// without generators, names in 8 bits.
Bytes legacySequences(const LuSeque& store) {
  GoldenBytes out;
  out.i32(store.nextSequenceNumber).i32(countOf(store.sequences));
  for (const auto& sequence : store.sequences) {
    out.i32(sequence->number).i32(countOf(sequence->scenes));
    for (const LuScene& scene : sequence->scenes) {
      out.i32(countOf(scene.statuses));
      for (const auto& [channel, status] : scene.statuses)
        out.i32(channel).u8(status.value).u8(status.kind).i32(status.fineChannel);
      out.i32(static_cast<std::int32_t>(scene.time));
    }
    // The fade flag is followed by a fixed 8-bit name, the same one for every sequence.
    out.flag(sequence->fade).str8({'K', 0xF3, 0xB3, 'k', 'o'});
  }
  return out;
}

// Old cues: slots without intensity, no generator factors, no cue intensity.
Bytes legacyCues(const LuSeque& store) {
  GoldenBytes out;
  out.i32(store.nextCueNumber).i32(countOf(store.cues));
  for (const LuCue& cue : store.cues) {
    out.i32(cue.number).i32(countOf(cue.slotProps));
    for (const LuSeqEngProp& slot : cue.slotProps)
      out.i32(slot.sequenceNumber).i32(slot.speed).i32(slot.musicBits).flag(slot.active).flag(slot.music);
    // Each cue ends with its speed and a fixed 8-bit name; the slots carry no intensity.
    out.i32(cue.speed).str8({'S', 0xB9});
  }
  return out;
}

SequencesFile sequencesOf(const LuSeque& store) {
  SequencesFile file;
  file.nextSequenceNumber = store.nextSequenceNumber;
  // Each shared sequence is copied into the file by value.
  for (const auto& sequence : store.sequences) file.sequences.push_back(*sequence);
  return file;
}

CuesFile cuesOf(const LuSeque& store) {
  CuesFile file;
  file.nextCueNumber = store.nextCueNumber;
  file.cues = store.cues;
  return file;
}

LuGenList samplePresets() {
  LuGenList list;
  LuPanTiltGen circle;
  circle.name = "Kółko";
  circle.pan.enabled = circle.tilt.enabled = true;
  circle.tilt.phase = 90;
  // The second preset starts as a copy of the first, so it keeps both axes enabled and the
  // 90-degree tilt phase before its own changes.
  LuPanTiltGen eight = circle;
  eight.name = "Eight";
  // Tilt runs at twice the pan speed.
  eight.tilt.speed = 2 * eight.pan.speed;
  eight.tilt.phaseModifier = 45;
  eight.pan.direction = false;
  eight.tilt.invert = true;
  eight.pan.SetAmplitudePercent(60);
  list.Add(circle);
  list.Add(eight);
  return list;
}

// A version-1 preset with an 8-bit name, a version-2 pan and a version-3 tilt generator.
Bytes olderPresets() {
  // Each generator record begins with its version number, 2 for pan and 3 for tilt, and the tilt
  // record carries one more field than the pan record.
  const Bytes pan = GoldenBytes().i32(2).flag(true).i32(100).i32(50).flag(true).i32(40).i32(60).i32(0).flag(false);
  const Bytes tilt =
      GoldenBytes().i32(3).flag(true).flag(true).i32(100).i32(100).i32(10).flag(false).i32(40).i32(120).i32(90);
  // After the file tag come three 32-bit ones, then the preset's 8-bit name and the two raw
  // generator records.
  return GoldenBytes().tag(kGeneratorsFileTag).i32(1).i32(1).i32(1).str8({'O', 0xB3}).raw(pan).raw(tilt);
}

Bytes textBytes(std::string_view text) { return {text.begin(), text.end()}; }

const char* const kConfig =
    "[MAIN PAGE CONTORL]\r\nPages=3\r\nIconsSize=2\r\nTabSheet0=Sc\xC3\xA8na\r\nTabSheet1=Bar\r\n"
    "[MAIN ZONE CONTORL]\r\nZone1=Front\r\nZone16=Back\r\n[OTHER]\r\nkeep=1\r\n";

// Little-endian UTF-16 with its mark, for ASCII text.
Bytes utf16le(std::string_view text) {
  Bytes bytes{0xFF, 0xFE};
  // Each ASCII character is followed by a zero high byte.
  for (const char c : text) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), 0});
  return bytes;
}

// Cue and sequence buttons of the sample store, one of them naming a cue that does not exist,
// with flash buttons and every music value, on the first and last pages and zones.
PanelButtons samplePanel() {
  PanelButtons panel;
  panel.cueButtons.pages[0][0].id = 1;
  panel.cueButtons.pages[0][1].id = 2;
  panel.cueButtons.pages[0][5].id = 9;
  panel.cueButtons.pages[9][31].id = 2;
  panel.zones[0].pages[0][0] = {false, 0, 0, 1};
  panel.zones[0].pages[0][1] = {false, 1, 4, 2};
  panel.zones[0].pages[2][3] = {false, 1, 0, 1};
  panel.zones[12].pages[3][7] = {false, 0, 16, 2};
  panel.zones[15].pages[9][7] = {false, 1, 8, 1};
  return panel;
}

// The older layout: 10 pages of 20 cue buttons, then ten zones of 50 buttons.
Bytes olderPanel() {
  GoldenBytes out;
  // 200 cue buttons, each a byte and two 32-bit fields; every seventh gets id 1 or 2 in turn, so k
  // = 0 gives 1, k = 7 gives 2 and k = 14 gives 1.
  for (int k = 0; k < 200; ++k) out.u8(0).i32(0).i32(k % 7 == 0 ? 1 + k % 2 : 0);
  // 500 zone buttons: every eleventh has its flag set, every fifth has 2 in the middle field, and
  // every third has 1 or 2 in the last.
  for (int k = 0; k < 500; ++k) out.u8(k % 11 == 0 ? 1 : 0).i32(k % 5 == 0 ? 2 : 0).i32(k % 3 == 0 ? 1 + k % 2 : 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the output folder; a usage error exits 2 and a failed write exits 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const LuLibrary library = sampleLibrary();
  // Hand-built club and device files with 8-bit names, used for the legacy seeds.
  const Bytes legacyClub =
      GoldenBytes().i32(1).i32(1).i32(9).str8({'A', 0xA3}).raw(Bytes(3)).i32(0).i32(0).i32(0).bytes();
  const Bytes legacyDevice = GoldenBytes().i32(1).str8({'P', 0xB3}).i32(1).str8({'x'}).block({1}).i32(0).bytes();
  const LuSeque store = sampleStore();
  // The && chain stops at the first failed write, so later folders may be left without seeds.
  const bool ok =
      seed(root / "library", "sample.qv7", library.toBytes()) &&
      seed(root / "library", "empty.qv7", LuLibrary{}.toBytes()) &&
      seed(root / "dev", "rich.dev", deviceFileBytes(richDevice())) && seed(root / "dev", "legacy.dev", legacyDevice) &&
      seed(root / "club", "sample.qv7", sampleClub(library).toBytes()) && seed(root / "club", "legacy.qv7", legacyClub) &&
      seed(root / "groups", "sample.qv7", sampleGroups().toBytes()) &&
      seed(root / "generators", "sample.qv7", samplePresets().toBytes()) &&
      seed(root / "generators", "older.qv7", olderPresets()) &&
      seed(root / "sequences", "sample.qv7", sequencesOf(store).toBytes()) &&
      seed(root / "sequences", "legacy.qv7", legacySequences(store)) &&
      seed(root / "cues", "sample.qv7", cuesOf(store).toBytes()) &&
      seed(root / "cues", "legacy.qv7", legacyCues(store)) &&
      seed(root / "panel", "sample.qv7", samplePanel().toBytes()) && seed(root / "panel", "older.qv7", olderPanel()) &&
      seed(root / "config", "utf8.cnf", textBytes(kConfig)) &&
      seed(root / "config", "legacy.cnf", textBytes("[MAIN PAGE CONTORL]\nPages=2\nTabSheet0=Sc\xE9na\n")) &&
      seed(root / "language", "utf8", textBytes("\xEF\xBB\xBFOpen|Otw\xC3\xB3rz\nA~B|C~D\nstray\n\n")) &&
      seed(root / "language", "utf16", utf16le("Save|Zapisz\r\n")) &&
      seed(root / "language", "legacy", textBytes("Grupa|Group\nTryb :|Mode :\n\xB9|a\n")) &&
      seed(root / "qxf", "dimmer.qxf", textBytes(kQxfDimmer)) &&
      seed(root / "qxf", "par.qxf", textBytes(kQxfRgbwPar)) &&
      seed(root / "qxf", "spot.qxf", textBytes(kQxfMovingHead)) &&
      seed(root / "qxf", "bar.qxf", textBytes(kQxfLedBar)) &&
      seed(root / "qxf", "fog.qxf", textBytes(kQxfFogMachine)) &&
      seed(root / "qxf", "many.qxf", textBytes(qxfOfChannels(40, "Nothing")));
  return ok ? 0 : 1;
}
