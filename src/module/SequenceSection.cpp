/*
 * Writes the sequence section of a module image: a directory with one entry per sequence, then,
 * from the next block, each sequence's data. Each sequence gets the ascending list of channels any
 * of its scenes sets. Each scene then gets its time, a generator flag, one value byte per listed
 * channel and two generator records for each pan/tilt figure. Each scene is compared with the one
 * before it, and the first with the last, to mark whether a figure continues or starts. Directory
 * entries are reserved first and filled in once each sequence's data position is known. zeroFilled
 * grows by one for each value padded with 0.
 */
#include "module/SequenceSection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "module/ImageLayout.h"

namespace {

using namespace image_layout;

constexpr std::uint8_t kFadeFlag = 127;
constexpr std::uint8_t kGeneratorSceneFlag = 0x04;
constexpr std::uint8_t kFigureContinues = 128;
constexpr std::uint8_t kFigureStarts = 192;
// The largest speed word, 65280: speed is scaled by 256, so its low byte holds the fraction.
constexpr double kMaxSpeedWord = 255 * 256;
// A full turn of phase is 1600 steps, so 360 degrees map to 1600 and 180 degrees to
// kInvertedShift.
constexpr long kPhaseSteps = 1600;
constexpr long kPhaseBase = 1200;
constexpr long kInvertedShift = 800;
constexpr std::uint16_t kDirectionBit = 0x8000;

// Channels outside 0 to kChannels-1 are dropped from the channel list, the values and the figures
// alike.
bool inSpace(std::int32_t channel) { return channel >= 0 && channel < static_cast<std::int32_t>(kChannels); }

// Flags every in-range channel any scene sets, then collects the flags in order, so the list is
// ascending and free of duplicates; writeValues depends on that order.
std::vector<std::uint16_t> usedChannels(const LuSequence& sequence) {
  std::array<bool, kChannels> used{};
  for (const LuScene& scene : sequence.scenes)
    for (const auto& [channel, status] : scene.statuses)
      if (inSpace(channel)) used[static_cast<std::size_t>(channel)] = true;
  std::vector<std::uint16_t> channels;
  for (std::size_t channel = 0; channel < kChannels; ++channel)
    if (used[channel]) channels.push_back(static_cast<std::uint16_t>(channel));
  return channels;
}

// For example, an effective speed of 1.5 gives 384; negative speeds give 0, and anything above 255
// gives 65280.
std::uint16_t speedWord(const LuGenerator& generator) {
  const double word = generator.effectiveSpeed() * 256;
  return static_cast<std::uint16_t>(std::lround(std::clamp(word, 0.0, kMaxSpeedWord)));
}

// generator carries its partner's speed, which shifts the phase of the faster axis.
std::uint16_t phaseWord(const LuGenerator& generator) {
  // Degrees to steps: 90 degrees give 90 * 1600 / 360 = 400.
  const long steps = std::lround(generator.PhaseOffset() * static_cast<double>(kPhaseSteps) / 360.0);
  // Adds half a turn when inverted, plus the base, and wraps: 400 + 0 + 1200 = 1600 gives 0.
  long word = (steps + (generator.invert ? kInvertedShift : 0) + kPhaseBase) % kPhaseSteps;
  // C++ % keeps the sign of a negative value: -405 degrees give -1800 steps, -600 after the base
  // and the wrap, and 1000 after this step.
  if (word < 0) word += kPhaseSteps;
  // The word is below 1600, so bit 15 is free to carry the direction.
  return static_cast<std::uint16_t>(word | (generator.direction ? kDirectionBit : 0));
}

// The amplitude is clamped to 0..255 before rounding, so it always fits the byte.
std::uint8_t amplitudeByte(const LuGenerator& generator) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(generator.effectiveAmplitude(), 0.0, 255.0)));
}

// The fields take 8 of the record's 9 bytes; the last one stays 0.
void writeGenerator(ImageWriter& out, std::int32_t channel, std::uint8_t mode, const LuGenerator& generator) {
  // The record's start is kept so that the Seek lands on the next record at the fixed record size,
  // whatever the fields wrote.
  const std::size_t record = out.Position();
  out.U16(static_cast<std::uint16_t>(channel));
  out.U8(mode);
  out.U16(speedWord(generator));
  out.U16(phaseWord(generator));
  out.U8(amplitudeByte(generator));
  out.Seek(record + kGeneratorRecordBytes);
}

// A pan channel and its tilt partner, both already checked to be in range.
struct FigurePair {
  std::int32_t pan = 0;
  std::int32_t tilt = 0;
};

// Counts the same generators figurePairs looks at, but without the pan role check, so a scene can
// carry the flag with no figure records.
bool hasGenerator(const LuScene& scene) {
  return std::any_of(scene.generators.begin(), scene.generators.end(),
                     [](const auto& entry) { return inSpace(entry.first) && entry.second.enabled; });
}

// The pan channels with an enabled generator, each with its tilt partner.
std::vector<FigurePair> figurePairs(const LuScene& scene) {
  std::vector<FigurePair> pairs;
  // Only pan channels start a pair; a tilt channel is written only through its pan's pair.
  for (const auto& [channel, generator] : scene.generators) {
    if (!inSpace(channel) || !generator.enabled) continue;
    const LuChStatus* status = scene.statuses.find(channel);
    if (status && status->pairRole == LuChStatus::kPan && inSpace(status->partner))
      pairs.push_back({channel, status->partner});
  }
  return pairs;
}

// pan and tilt are local copies, so setting their partner speeds leaves the scene's generators
// unchanged.
void writeFigure(ImageWriter& out, const FigurePair& pair, const LuScene& scene, const LuScene& previous) {
  LuGenerator pan = scene.GeneratorOf(pair.pan);
  LuGenerator tilt = scene.GeneratorOf(pair.tilt);
  // Compares with the previous scene's generators on the same two channels; both records of the
  // pair get the same mode, 128 if the figure continues, 192 if it starts.
  const bool continues =
      LuGenerator::SameFigure(previous.GeneratorOf(pair.pan), previous.GeneratorOf(pair.tilt), pan, tilt);
  const std::uint8_t mode = continues ? kFigureContinues : kFigureStarts;
  // As the playback pairs them, so the phase shift of the faster axis comes out the same.
  pan.SetPartnerSpeed(tilt.effectiveSpeed());
  // tilt reads pan's effective speed after pan has already been given tilt's speed.
  tilt.SetPartnerSpeed(pan.effectiveSpeed());
  // The pan record always comes before the tilt record.
  writeGenerator(out, pair.pan, mode, pan);
  writeGenerator(out, pair.tilt, mode, tilt);
}

// A merge walk: the used list and the scene's statuses must both ascend by channel, and entry only
// moves forward. With used {1, 4, 7} and a scene that sets 1 and 7, it writes v1, 0, v7 and adds 1
// to zeroFilled.
void writeValues(ImageWriter& out, const LuScene& scene, const std::vector<std::uint16_t>& used,
                 std::size_t& zeroFilled) {
  auto entry = scene.statuses.begin();
  for (const std::uint16_t channel : used) {
    while (entry != scene.statuses.end() && entry->first < channel) ++entry;
    if (entry != scene.statuses.end() && entry->first == channel) {
      out.U8(entry->second.value);
    } else {
      out.U8(0);
      ++zeroFilled;
    }
  }
}

// The count gives the records that follow, two per figure, so the module never reads past them.
void writeScene(ImageWriter& out, const LuScene& scene, const LuScene& previous, const std::vector<std::uint16_t>& used,
                std::size_t& zeroFilled) {
  // The cast keeps only the low 16 bits of the time.
  out.U16(static_cast<std::uint16_t>(scene.time));
  out.U8(hasGenerator(scene) ? kGeneratorSceneFlag : 0);
  writeValues(out, scene, used, zeroFilled);
  const std::vector<FigurePair> pairs = figurePairs(scene);
  // The count is written ahead of the records.
  out.U16(static_cast<std::uint16_t>(2 * pairs.size()));
  for (const FigurePair& pair : pairs) writeFigure(out, pair, scene, previous);
}

// The channel list is written once per sequence; every scene then writes one value per entry, in
// the same order.
void writeSequence(ImageWriter& out, const LuSequence& sequence, std::size_t& zeroFilled) {
  const std::vector<std::uint16_t> used = usedChannels(sequence);
  out.U16(static_cast<std::uint16_t>(used.size()));
  for (const std::uint16_t channel : used) out.U16(channel);
  const std::size_t count = sequence.scenes.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Scene 0 is compared with the last scene, so a figure running across the loop's wrap
    // continues; a single scene is compared with itself, and an empty sequence writes no scenes.
    const LuScene& previous = sequence.scenes[i == 0 ? count - 1 : i - 1];
    writeScene(out, sequence.scenes[i], previous, used, zeroFilled);
  }
}

}  // namespace

ImageLimit writeSequenceSection(ImageWriter& out, std::span<const LuSequence> sequences, std::size_t& zeroFilled) {
  // Checked before anything is written.
  if (sequences.size() > kMaxSequences) return ImageLimit::TooManySequences;
  const std::size_t directory = out.Position();
  // Reserves the directory; its entries are filled in below, once each sequence's data position is
  // known.
  out.Skip(sequences.size() * kSequenceEntryBytes);
  // Sequence data starts on a block boundary.
  out.AlignToBlock();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    const LuSequence& sequence = sequences[i];
    // The directory counts scenes in 2 bytes.
    if (sequence.scenes.size() > std::numeric_limits<std::uint16_t>::max() || out.PastBuffer())
      return ImageLimit::DoesNotFit;
    // On DoesNotFit the sequences written so far stay in the buffer.
    const std::size_t entry = directory + i * kSequenceEntryBytes;
    // The entry points to where this sequence's channel list begins.
    out.PutU32At(entry, imageOffset(out.Position()));
    // The scene count goes low byte first: 300 scenes give 0x2C, then 0x01.
    out.PutAt(entry + 4, static_cast<std::uint8_t>(sequence.scenes.size()));
    out.PutAt(entry + 5, static_cast<std::uint8_t>(sequence.scenes.size() >> 8));
    // Fade is marked as 127, otherwise 0.
    out.PutAt(entry + 6, sequence.fade ? kFadeFlag : 0);
    writeSequence(out, sequence, zeroFilled);
  }
  return ImageLimit::None;
}
