/*
 * Writes the cue sections of the module image. writeCueDirectory reserves a block of 4-byte record
 * offsets, then writes each cue's record of fixed-size slot entries and patches that record's
 * offset into the block. writeCueList writes a count, the item offsets and 4-byte items.
 * cueCountLimit tells whether a count fits both sections.
 */
#include "module/CueSections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "module/ImageLayout.h"
#include "playback/engine/BarMappings.h"

namespace {

using namespace image_layout;

constexpr std::uint8_t kActiveFlags = 0x03;
constexpr std::uint8_t kMusicFlag = 0x04;
constexpr double kFullAmplitude = 128;
constexpr std::int32_t kMaxSpeed = 100;
constexpr std::array<std::uint8_t, 3> kCueItemHead{1, 5, 0};

// Casting through int8 gives the two's complement byte, e.g. −5 becomes 0xFB.
std::uint8_t signedByte(std::int32_t value) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(value)); }

// Scales an amplitude of 0 to 1 into 0 to 128: 0.5 gives 64 and anything above 1 gives 128. The
// !(> 0) test returns 0 for zero, negatives and NaN alike.
std::uint8_t amplitudeByte(double genAmplitude) {
  const double amplitude = genAmplitude * kFullAmplitude;
  if (!(amplitude > 0)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::min(amplitude, kFullAmplitude)));
}

std::uint8_t speedByte(double genSpeed) { return signedByte(genSpeedBarOfFactor(genSpeed)); }

void writeSlot(ImageWriter& out, const LuSlotDM& slot, const LuCueDM& cue) {
  // The two active bits go together, so an active music slot writes 0x07.
  out.U8(static_cast<std::uint8_t>((slot.active ? kActiveFlags : 0) | (slot.music ? kMusicFlag : 0)));
  out.U8(static_cast<std::uint8_t>(slot.musicBits));
  out.U8(signedByte(std::clamp(slot.speed, -kMaxSpeed, kMaxSpeed)));
  out.U8(amplitudeByte(cue.genAmplitude));
  // The cue-wide generator amplitude and speed are repeated in every slot entry.
  out.U8(speedByte(cue.genSpeed));
  out.U16(static_cast<std::uint16_t>(slot.sequenceNumber));
}

void writeCueRecord(ImageWriter& out, const LuCueDM& cue) {
  std::array<const LuSlotDM*, kCueSlots> bySlot{};
  // Each slot lands at its own index, a later slot with the same index replaces an earlier one,
  // and at() throws for an index of kCueSlots or more.
  for (const LuSlotDM& slot : cue.slots) bySlot.at(slot.slot) = &slot;
  // Five bytes plus one U16 make 7, the same as kSlotEntryBytes. Used and skipped entries
  // therefore take equal room, and every record is kCueSlots entries long.
  for (const LuSlotDM* slot : bySlot) {
    if (slot)
      writeSlot(out, *slot, cue);
    else
      out.Skip(kSlotEntryBytes);
  }
}

}  // namespace

ImageLimit cueCountLimit(std::size_t count) {
  // An empty list is refused just as more than kMaxCues is.
  if (count == 0) return ImageLimit::TooFewCues;
  return count > kMaxCues ? ImageLimit::TooManyCues : ImageLimit::None;
}

void writeCueDirectory(ImageWriter& out, std::span<const LuCueDM> cues) {
  const std::size_t directory = out.Position();
  out.Skip(kCueDirectoryBytes);
  for (std::size_t i = 0; i < cues.size(); ++i) {
    // Each record's offset is patched in as the record begins, 4 bytes per cue: cue 3's offset
    // goes at directory + 12.
    out.PutU32At(directory + 4 * i, imageOffset(out.Position()));
    writeCueRecord(out, cues[i]);
  }
}

void writeCueList(ImageWriter& out, std::size_t count) {
  const std::size_t start = out.Position();
  // The head takes 2 bytes plus 4 per cue, so 127 cues take 510 bytes and still end before the
  // items at 512.
  const std::size_t items = start + kCueListItemsFrom;
  out.U8(0);
  // The byte holds the last index, not the count: 127 cues store 126.
  out.U8(static_cast<std::uint8_t>(count - 1));
  for (std::size_t i = 0; i < count; ++i) out.U32(imageOffset(items + 4 * i));
  // Jumps over the gap between the offsets and the items.
  out.Seek(items);
  for (std::size_t i = 0; i < count; ++i) {
    // Each item is the three head bytes plus the cue's index, 4 bytes in all. Item i therefore
    // starts at items + 4i, where its offset above points.
    for (const std::uint8_t byte : kCueItemHead) out.U8(byte);
    out.U8(static_cast<std::uint8_t>(i));
  }
}
