/*
 * Fuzz check bodies, one for each file reader; a broken property calls require, which aborts, so
 * the fuzzer records a crash. Most checks first demand a stable round trip: what the reader
 * loaded, once written and read again, must write back to the same bytes. The loaded data is then
 * pushed through the code that uses it: playback ticks, patch rules, group edits, panel presses,
 * config rewrites, translation lookups or QXF import. Only the readers wrapped in
 * readUnlessRejected may reject input as UnsupportedFormat; any other exception ends the run.
 */
#include "fuzz/ReaderChecks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "app/ProjectConfig.h"
#include "common/FileBytes.h"
#include "common/FormatError.h"
#include "common/Language.h"
#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Device.h"
#include "library/Library.h"
#include "library/QxfImport.h"
#include "live/Panel.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/engine/CueRecall.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"
#include "playback/generators/PanTiltGen.h"
#include "support/PlaybackSamples.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

void require(bool condition) {
  // abort rather than throw, so a failed property ends the run even where exceptions are caught.
  if (!condition) std::abort();
}

template <class Read, class Write>
void requireRewrittenSame(const Bytes& once, Read read, Write write) {
  require(write(read(once)) == once);
}

// Written form of what the reader loads from bytes.
template <class Read, class Write>
void requireStableRoundTrip(std::span<const std::uint8_t> bytes, Read read, Write write) {
  // The input itself need not be in written form: a legacy file is first written in the current
  // layout, and only that output must be a fixed point.
  requireRewrittenSame(write(read(bytes)), read, write);
}

// A file the reader rejects as unsupported is an expected outcome; what it wrote itself is not.
template <class Read>
auto readUnlessRejected(Read read, std::span<const std::uint8_t> bytes) -> std::optional<decltype(read(bytes))> {
  try {
    return read(bytes);
  } catch (const UnsupportedFormat&) {
    // Any other exception escapes to the caller and ends the run.
    return std::nullopt;
  }
}

constexpr int kTicks = 6;
// Enough for a recall over a cue that is already playing.
constexpr std::size_t kPlayedCues = 3;
constexpr std::array<std::int32_t, 2> kHeldChannels{100, 1023};

// Recalls each cue into the live cue as the panel does and plays it a few ticks with music and
// beats on, half the channels scaled by the intensities. Nothing a file holds may change the
// channels manual control holds.
void play(std::span<const LuCue> cues) {
  LuDmxSpace dmx;
  // The guard holds the space for the whole function, so no other tick runs between steps.
  const LuDmxSpace::Guard space = dmx.lock();
  // Every even channel is marked for intensity scaling.
  for (std::int32_t channel = 0; channel < kDmxChannels; channel += 2) space->intensity.Mark(channel);
  for (const std::int32_t channel : kHeldChannels) space->SetManual(channel, 0x5A);
  for (const LuCue& cue : cues) {
    RecallCue(space->liveCue, cue, space->zoneLocks, false);
    // The recall sets the process-wide speed factor but not the amplitude: set it too, so no
    // input plays with the one before's.
    space->liveCue.SetGenAmplitude(space->liveCue.genAmplitude);
    // The last argument alternates between true and false from tick to tick.
    for (int tick = 0; tick < kTicks; ++tick) ComputeFrame(*space, true, tick % 2 == 0);
  }
  // Manual values must survive every recall and tick.
  for (const std::int32_t channel : kHeldChannels) require(space->ValueOf(channel) == 0x5A);
}

// Slot k plays the loaded sequences in turn, at speeds, beat counts and intensities that differ
// from slot to slot.
LuCue cueOverAll(const LuSeque& store) {
  constexpr std::array<std::int32_t, 4> kSpeeds{0, 100, -100, 37};
  LuCue cue;
  // An empty store gives a default cue with no slot filled.
  if (store.sequences.empty()) return cue;
  for (std::size_t k = 0; k < kCueSlots; ++k) {
    LuSeqEngProp& slot = cue.slotProps[k];
    // Sequences repeat round the slots; with three sequences, slot 4 plays sequence 1.
    slot.sequenceNumber = store.sequences[k % store.sequences.size()]->number;
    slot.speed = kSpeeds[k % kSpeeds.size()];
    slot.music = k % 2 == 1;
    // Beat counts cycle 1 to 3, and intensity cycles 0, 0.25, 0.5, 0.75, 1.0.
    slot.musicBits = static_cast<std::int32_t>(k % 3) + 1;
    slot.intensity = 0.25 * static_cast<double>(k % 5);
  }
  // Slots are resolved against the store only after every number is set.
  store.ResolveSlots(cue);
  return cue;
}

// The sample head circling with a preset's figure, one preset a slot; in odd slots both scenes
// share it, so a scene change carries the phase over.
LuCue figuresOf(const LuGenList& list) {
  LuCue cue;
  // No more presets are used than there are cue slots.
  for (std::size_t k = 0; k < std::min(list.Count(), kCueSlots); ++k) {
    auto sequence = std::make_shared<LuSequence>(circlingHead());
    sequence->SetAllTimes(2);
    // Even slots give the generators to scene 0 only; odd slots give them to scenes 0 and 1.
    for (std::size_t s = 0; s <= k % 2; ++s) {
      sequence->SceneAt(s).generators.set(0, list.At(k).pan);
      sequence->SceneAt(s).generators.set(2, list.At(k).tilt);
    }
    cue.PutSequence(k, sequence, 0);
  }
  return cue;
}

LuLibrary libraryOf(LibraryFile file) {
  LuLibrary library;
  // A file with no last id gives 0.
  library.lastId = file.lastId.value_or(0);
  for (LuDevice& device : file.devices) library.devices.push_back(std::make_shared<LuDevice>(std::move(device)));
  return library;
}

LuClub clubOf(ClubFile file) {
  LuClub club;
  // Each fixture is copied into its own shared object.
  for (LuClubDevice& fixture : file.fixtures) club.fixtures.push_back(std::make_shared<LuClubDevice>(fixture));
  return club;
}

// Types with ids 0-3 of several sizes, so stored fixtures find a type and the patch rules run.
const DeviceList& fuzzTypes() {
  // Built once per process and shared by every input.
  static const DeviceList types = [] {
    DeviceList list;
    for (int id = 0; id < 4; ++id) {
      auto type = std::make_shared<LuDevice>(richDevice());
      type->id = id;
      // The shutter's second value grows with the id: 1, 151, 301 and 451.
      type->shutter = {true, 1 + id * 150, 0, 0};
      list.push_back(type);
    }
    return list;
  }();
  return types;
}

}  // namespace

void checkLibraryReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, LibraryFile::read,
                         [](LibraryFile file) { return libraryOf(std::move(file)).toBytes(); });
}

void checkDeviceReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, DeviceFile::read, [](const DeviceFile& file) { return deviceFileBytes(file.device); });
  // Even a malformed device must report a non-negative channel count.
  require(DeviceFile::read(bytes).device.channelCount() >= 0);
}

void checkClubReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, ClubFile::read, [](ClubFile file) { return clubOf(std::move(file)).toBytes(); });

  LuClub club = clubOf(ClubFile::read(bytes));
  for (const auto& fixture : club.fixtures) fixture->type = findDeviceById(fuzzTypes(), fixture->typeId);
  // Fixtures whose type id is not among 0 to 3 are dropped before the patch rules run.
  std::erase_if(club.fixtures, [](const auto& fixture) { return !fixture->type; });
  club.rebuildBlackout();
  for (const BlacOutPair& pair : club.blackout) require(pair.channel >= 0 && pair.channel < kDmxChannels);
  for (const auto& fixture : club.fixtures) {
    // The result is not used; the call only has to run on whatever the file holds.
    club.isRangeFree(false, fixture->start, 1, fixture->channelCount());
    const std::int32_t free = club.findFreeAddress(*fixture->type, fixture->start);
    // findFreeAddress gives 0 or an address whose range is free for this fixture's channel count.
    require(free == 0 || club.isRangeFree(true, 0, free, fixture->channelCount()));
  }
}

void checkGroupsReader(std::span<const std::uint8_t> bytes) {
  requireStableRoundTrip(bytes, GroupsFile::read, [](GroupsFile file) {
    LuStoredGroups groups;
    groups.groups = std::move(file.groups);
    return groups.toBytes();
  });

  LuStoredGroups groups;
  groups.groups = GroupsFile::read(bytes).groups;
  // The edits below need at least one member in the first group.
  if (groups.groups.empty() || groups.groups.front().members.empty()) return;
  const std::int32_t member = groups.groups.front().members.front();
  // The first member is moved to the next number and then removed, after which every group must
  // keep either a member or a non-negative index.
  groups.replaceMember(member, member + 1);
  groups.removeMember(member + 1);
  for (const LuGrupaBasic& group : groups.groups) require(!group.members.empty() || group.index >= 0);
}

void checkGeneratorsReader(std::span<const std::uint8_t> bytes) {
  const auto list = readUnlessRejected(LuGenList::FromBytes, bytes);
  // Nothing is checked when the file was rejected or when FromBytes gave an empty result.
  if (!list || !*list) return;
  requireRewrittenSame((*list)->toBytes(), LuGenList::FromBytes, [](const std::optional<LuGenList>& reread) {
    // What was written once must read back.
    require(reread.has_value());
    return reread->toBytes();
  });
  const LuCue cue = figuresOf(**list);
  play({&cue, 1});
}

void checkSequencesReader(std::span<const std::uint8_t> bytes) {
  const auto file = readUnlessRejected(SequencesFile::read, bytes);
  if (!file) return;
  requireRewrittenSame(file->toBytes(), SequencesFile::read,
                       [](const SequencesFile& reread) { return reread.toBytes(); });

  LuSeque store;
  store.nextSequenceNumber = file->nextSequenceNumber;
  // Each loaded sequence is copied into a shared pointer, as the store holds them.
  for (const LuSequence& sequence : file->sequences) store.sequences.push_back(std::make_shared<LuSequence>(sequence));
  const LuCue cue = cueOverAll(store);
  play({&cue, 1});
}

void checkCuesReader(std::span<const std::uint8_t> bytes) {
  // This read is not wrapped in readUnlessRejected, so any exception it throws ends the run.
  const CuesFile file = CuesFile::read(bytes);
  requireRewrittenSame(file.toBytes(), CuesFile::read, [](const CuesFile& reread) { return reread.toBytes(); });

  const LuSeque store = sampleStore();
  // At most three cues are played; their slots are resolved against the sample store, not against
  // the file.
  const auto played = static_cast<std::ptrdiff_t>(std::min(file.cues.size(), kPlayedCues));
  std::vector<LuCue> cues(file.cues.begin(), file.cues.begin() + played);
  for (LuCue& cue : cues) store.ResolveSlots(cue);
  play(cues);
}

void checkPanelReader(std::span<const std::uint8_t> bytes) {
  const auto read = [](std::span<const std::uint8_t> file) {
    PanelButtons buttons;
    // What Read reports is ignored; the buttons hold whatever it loaded.
    buttons.Read(file);
    return buttons;
  };
  requireStableRoundTrip(bytes, read, [](const PanelButtons& buttons) { return buttons.toBytes(); });

  LuSeque store = sampleStore();
  LuDmxSpace dmx;
  ZoneNames names;
  LuPanel panel(store, dmx, names);
  panel.ReadPanel(bytes);
  const PanelExport exported = panel.Export();
  // The cue id list has a fixed size, and each sequence id must have a matching music value.
  require(exported.cueIds.size() == kPanelPages * kCueCells &&
          exported.sequenceIds.size() == exported.musicBits.size());
  for (std::size_t page = 0; page < kPanelPages; ++page) {
    panel.SelectCuePage(page);
    // Page 0 presses every cell; the other pages press every quarter row of cells, starting at
    // cell 0.
    for (std::size_t cell = 0; cell < kCueCells; cell += page == 0 ? 1 : kCueCells / 4) panel.PressCue(cell);
  }
  // Every zone button pressed and let go, flash ones included, on every page.
  for (std::size_t zone = 0; zone < kZones; ++zone)
    for (std::size_t page = 0; page < kPanelPages; ++page, panel.NextZonePage(zone))
      for (std::size_t row = 0; row < kZoneRows; ++row) {
        panel.PressSequence(zone, row);
        panel.ReleaseSequence(zone, row);
      }
  panel.Update();
  // The space is locked again for each tick and released at the end of that statement.
  for (int tick = 0; tick < kTicks; ++tick) ComputeFrame(*dmx.lock(), true, tick % 2 == 0);
}

void checkConfigReader(std::span<const std::uint8_t> bytes) {
  // The folder is shared by all inputs, and the file in it is overwritten on each call.
  static const TempDir dir;
  const auto file = dir / "qv7.cnf";
  const Settings noSettings(dir / "LUMETRA.ini");
  require(replaceFile(file, bytes));
  const ProjectConfig config = ReadProjectConfig(file, noSettings, "Page 1");
  // The captions must number 1 to 100, and the icon size must be 1 to 3.
  require(!config.pageCaptions.empty() && config.pageCaptions.size() <= 100);
  require(config.iconSize >= 1 && config.iconSize <= 3);
  require(WriteProjectConfig(file, config).has_value());
  // Writing the loaded config and reading it again must give an equal config.
  require(ReadProjectConfig(file, noSettings, "Page 1") == config);
}

void checkLanguageReader(std::span<const std::uint8_t> bytes) {
  const TranslationTable table = TranslationTable::FromFile(bytes);
  // Each probe must either be in the table or translate to itself, the empty string included.
  for (const char* text : {"", "Page 1", "a|b", "Save error.", "\xC4\x85"})
    require(table.Holds(text) || table.Translate(text) == text);
}

void checkQxfReader(std::span<const std::uint8_t> bytes) {
  // The bytes are viewed as text without being copied.
  const auto definition = parseQxf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!definition) return;
  for (std::size_t mode = 0; mode < definition->modes.size(); ++mode) {
    const auto imported = importQxfMode(*definition, mode, "fuzz.qxf");
    // A mode the importer turns down is skipped.
    if (!imported) continue;
    const std::size_t channels = definition->modes[mode].channelCount();
    require(static_cast<std::size_t>(imported->device.channelCount()) == channels);
    require(imported->device.dimmers.entries.size() <= LuDimmers::maxEntries);
    // The report holds at least one entry for each channel, and the imported device must survive a
    // device-file round trip unchanged.
    require(imported->report.size() >= channels);
    require(DeviceFile::read(deviceFileBytes(imported->device)).device == imported->device);
  }
}
