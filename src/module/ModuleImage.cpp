/*
 * Compiles a module memory image into a zero-filled buffer and collects the messages that refuse
 * its transfer. compileModuleImage hands the source to a Compilation. Its Run writes the fixed
 * area, then each section in header order, and records each section's image offset in the header.
 * Sections work from a renumbered copy of the selection. Limits met by a section become error
 * messages and clear fits_. finish then records the end, block count and erase units, stamps the
 * format version, and adds NO MEMORY when anything failed or the end passes kMaxEnd.
 */
#include "module/ModuleImage.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/CueSections.h"
#include "module/ImageLayout.h"
#include "module/ImageLimit.h"
#include "module/ImageText.h"
#include "module/ImageWriter.h"
#include "module/ModuleFixtures.h"
#include "module/ModuleRenumbering.h"
#include "module/SequenceSection.h"
#include "module/ZoneTables.h"

namespace {

using namespace image_layout;

// Far beyond any image the module takes; keeps the erase unit count from overflowing.
constexpr std::size_t kMaxBlocks = std::numeric_limits<std::int32_t>::max() / 2;

UserMessage errorBox(TextPiece text) { return {MessageKind::Error, {std::move(text)}, ButtonOk}; }

// DoesNotFit yields no box of its own. passes still clears fits_ for it, so it shows up only as
// the final NO MEMORY.
std::optional<UserMessage> limitMessage(ImageLimit limit) {
  switch (limit) {
    case ImageLimit::TooManySequences:
      return errorBox({"Too many sequences", true});
    case ImageLimit::TooManyCues:
      return errorBox({"Too many CUEs", true});
    case ImageLimit::TooFewCues:
      return errorBox({"Too few CUEs", true});
    case ImageLimit::None:
    case ImageLimit::DoesNotFit:
      break;
  }
  return std::nullopt;
}

// The sections in header order, each from the next block on. A section that meets a limit writes
// nothing and keeps 0 as its offset; the others are still written, and the image is refused.
class Compilation {
 public:
  Compilation(const ModuleImageSource& source, ModuleImage& image)
      : source_(source), image_(image), out_(image.buffer), work_(renumberSelection(source.selection)) {}

  void Run() {
    writeFixedArea();
    writeSequences();
    writeCues();
    writeChannelFlagsTable();
    writeNames();
    writeZones();
    writePanTiltList();
    finish();
  }

 private:
  // Header entries are patched in place with PutU32At, so they can be filled after the sections
  // have moved the position on.
  void at(Section section, std::uint32_t offset) { out_.PutU32At(headerOffsetAt(section), offset); }
  // Aligns the writer to the next block boundary first, so each section that calls this starts on
  // a block. The value returned is that boundary converted by imageOffset.
  std::uint32_t sectionStart() {
    out_.AlignToBlock();
    return imageOffset(out_.Position());
  }
  // Returns true only for None. Any other limit marks the image as not fitting and queues its
  // message, if it has one, so several limits can pile up in messages.
  bool passes(ImageLimit limit) {
    if (limit == ImageLimit::None) return true;
    fits_ = false;
    if (auto message = limitMessage(limit)) image_.messages.push_back(std::move(*message));
    return false;
  }

  void writeFixedArea() {
    out_.Seek(kIdentityAt);
    writeFixedText(out_, source_.identity, kIdentityBytes);
    at(Section::ChannelAttributes, kAttributesAt);
    writeChannelPairs(out_, source_.club);
    // The sequence section follows at a fixed offset, and writeSequences aligns from there.
    out_.Seek(kSequenceSectionAt);
  }

  void writeSequences() {
    const std::uint32_t start = sectionStart();
    const auto& sequences = source_.selection.Sequences();
    // start is taken before writing, and the header entry is set only when the section passes;
    // otherwise the entry stays 0.
    if (passes(writeSequenceSection(out_, sequences, image_.zeroFilledValues))) at(Section::SequenceDirectory, start);
  }

  void writeCues() {
    // The cue count is checked before anything is written, so a refused count leaves both cue
    // header entries at 0.
    if (!passes(cueCountLimit(work_.cues.size()))) return;
    at(Section::CueDirectory, sectionStart());
    writeCueDirectory(out_, work_.cues);
    at(Section::CueList, sectionStart());
    writeCueList(out_, work_.cues.size());
  }

  void writeChannelFlagsTable() {
    at(Section::ChannelFlags, sectionStart());
    writeChannelFlags(out_, source_.club);
  }

  // writeNameSection returns its own offsets for the strings and the directory, so the aligned
  // start is not kept here.
  void writeNamesAt(Section strings, Section directory, std::span<const std::string> names) {
    sectionStart();
    const NameSectionOffsets offsets = writeNameSection(out_, names);
    at(strings, offsets.strings);
    at(directory, offsets.directory);
  }

  void writeNames() {
    std::vector<std::string> cueNames;
    for (const LuCueDM& cue : work_.cues) cueNames.push_back(cue.name);
    writeNamesAt(Section::CueNames, Section::CueNameDirectory, cueNames);
    std::vector<std::string> sequenceNames;
    for (const LuSequence& sequence : source_.selection.Sequences()) sequenceNames.push_back(sequence.name);
    writeNamesAt(Section::SequenceNames, Section::SequenceNameDirectory, sequenceNames);
  }

  void writeZones() {
    if (passes(zoneListsLimit(work_.zones))) {
      at(Section::ZoneSequences, sectionStart());
      // writeZoneTables returns the offset of the music-bit table, which gets its own header
      // entry.
      at(Section::ZoneMusicBits, writeZoneTables(out_, work_.zones));
    }
    // Zone names are written even when the zone lists are refused: the translated all-zones label
    // first, then the zone names.
    std::vector<std::string> zoneNames{source_.allZones};
    zoneNames.insert(zoneNames.end(), source_.zoneNames.begin(), source_.zoneNames.end());
    writeNamesAt(Section::ZoneNames, Section::ZoneNameDirectory, zoneNames);
  }

  void writePanTiltList() {
    at(Section::PanTiltFixtures, sectionStart());
    writePanTiltFixtures(out_, source_.club);
  }

  void finish() {
    image_.end = out_.Position();
    // Rounds up to whole blocks: an end of 257 bytes with 256-byte blocks gives 2 blocks.
    const std::size_t blocks = (image_.end + kBlockBytes - 1) / kBlockBytes;
    // The count is capped at kMaxBlocks before the int32 conversion, so eraseUnitsFor gets a
    // bounded value.
    image_.blockCount = static_cast<std::int32_t>(std::min<std::size_t>(blocks, kMaxBlocks));
    image_.eraseUnits = eraseUnitsFor(image_.blockCount);
    out_.PutAt(kFormatVersionAt, kFormatVersion);
    out_.PutU32At(kBlockCountAt, static_cast<std::uint32_t>(image_.blockCount));
    // The version and block count are stamped even on a refused image. Only the messages decide
    // whether it may be transferred.
    if (!fits_ || image_.end > kMaxEnd) image_.messages.push_back(errorBox({"NO MEMORY", true}));
  }

  const ModuleImageSource& source_;
  ModuleImage& image_;
  ImageWriter out_;
  const RenumberedSelection work_;
  bool fits_ = true;
};

}  // namespace

std::span<const std::uint8_t> ModuleImage::imageBytes() const {
  // Block count times block size, cut to the buffer's size so a large count never reaches past the
  // buffer.
  const std::size_t size = static_cast<std::size_t>(blockCount) * kBlockBytes;
  return std::span<const std::uint8_t>(buffer).first(std::min(size, buffer.size()));
}

ModuleImage compileModuleImage(const ModuleImageSource& source) {
  ModuleImage image;
  image.buffer.assign(kBufferBytes, 0);
  Compilation(source, image).Run();
  return image;
}
