/*
 * Keeps the stored sequences and cues, and reads and writes their two files. Each file holds a tag
 * with a version, the next number, a count, and then one record per item. Sequences are held as
 * shared pointers so cue engines play the stored objects themselves. Loaded cues find their
 * sequences by number in ResolveSlots, so sequences must be loaded first. New items take their
 * number from a counter that is saved with each list.
 */
#include "playback/engine/Seque.h"

#include <algorithm>

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "library/NameCollator.h"

namespace {

template <class List, class NameOf>
void sortByName(List& list, NameOf nameOf) {
  // Stable, so items the collator ranks equal keep their current relative order.
  const NameCollator collator;
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& a, const auto& b) { return collator.less(nameOf(a), nameOf(b)); });
}

// The list version is written as 1 and ignored when read.
void writeListHead(OutStream& out, const char* tag, std::int32_t nextNumber, std::size_t count) {
  writeTag(out, tag);
  writeInt32(out, 1);
  writeInt32(out, nextNumber);
  writeCount(out, count);
}

template <class File>
void readListHead(InStream& in, const char* tag, File& file, std::int32_t& nextNumber) {
  // Without the tag no version is read, so the first int32 is already the next number; hasHeader
  // is also passed to every record read that follows.
  file.hasHeader = openTagged(in, tag);
  if (file.hasHeader) readInt32(in, file.version);
  readInt32(in, nextNumber);
}

}  // namespace

SequencesFile SequencesFile::read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  SequencesFile file;
  readListHead(in, kSequencesFileTag, file, file.nextSequenceNumber);
  const std::int32_t count = readCount(in, minStoredBytes<LuSequence>());
  // One object is read over for every record, so whatever a record's Read does not set is carried
  // from the sequence before it; the cues below start each record from a fresh LuCue.
  LuSequence working;
  for (std::int32_t i = 0; i < count; ++i) {
    working.Read(in, file.hasHeader);
    // A record cut short by the end of the bytes is dropped and reading stops, keeping those read
    // whole.
    if (in.ended()) break;
    if (working.number != 0) file.sequences.push_back(working);
  }
  return file;
}

Bytes SequencesFile::toBytes() const {
  OutStream out;
  writeListHead(out, kSequencesFileTag, nextSequenceNumber, sequences.size());
  for (const LuSequence& sequence : sequences) sequence.Write(out);
  return out.bytes();
}

CuesFile CuesFile::read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  CuesFile file;
  readListHead(in, kCuesFileTag, file, file.nextCueNumber);
  const std::int32_t count = readCount(in, minStoredBytes<LuCue>());
  for (std::int32_t i = 0; i < count; ++i) {
    LuCue cue;
    cue.Read(in, file.hasHeader);
    if (in.ended()) break;
    file.cues.push_back(cue);
  }
  return file;
}

Bytes CuesFile::toBytes() const {
  OutStream out;
  writeListHead(out, kCuesFileTag, nextCueNumber, cues.size());
  for (const LuCue& cue : cues) cue.WriteStored(out);
  return out.bytes();
}

std::shared_ptr<LuSequence> LuSeque::AddSequence(const LuSequence& sequence) {
  auto stored = std::make_shared<LuSequence>(sequence);
  // Pre-increment: with the counter at 5 the new sequence gets 6 and the counter stays 6, so none
  // gets 0, the not-stored mark. The returned pointer is the stored object itself.
  stored->number = ++nextSequenceNumber;
  sequences.push_back(stored);
  return stored;
}

void LuSeque::RemoveSequenceAt(std::size_t index) {
  if (index >= sequences.size()) return;
  // The number is read before the erase; only cues in this list are emptied, while an engine
  // already holding the sequence keeps it alive through its shared pointer.
  for (LuCue& cue : cues) cue.RemoveSequence(sequences[index]->number);
  sequences.erase(sequences.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<LuSequence> LuSeque::FindSequence(std::int32_t number) const {
  const auto it = std::find_if(sequences.begin(), sequences.end(),
                               [number](const auto& sequence) { return sequence->number == number; });
  return it != sequences.end() ? *it : nullptr;
}

void LuSeque::SortSequences() {
  sortByName(sequences,
             [](const std::shared_ptr<LuSequence>& sequence) -> const std::string& { return sequence->name; });
}

Status LuSeque::SaveSequences(const std::filesystem::path& path) const {
  SequencesFile file;
  file.nextSequenceNumber = nextSequenceNumber;
  for (const auto& sequence : sequences) file.sequences.push_back(*sequence);
  return saveFile(path, file.toBytes());
}

void LuSeque::LoadSequences(const std::filesystem::path& path) {
  // An unreadable file reads as empty bytes. The list and counter are built in full before either
  // member is set, so a read that throws leaves both unchanged; engines keep the old objects, not
  // the loaded ones.
  const SequencesFile file = SequencesFile::read(readFileBytes(path).value_or(Bytes{}));
  std::vector<std::shared_ptr<LuSequence>> loaded;
  for (const LuSequence& sequence : file.sequences) loaded.push_back(std::make_shared<LuSequence>(sequence));
  nextSequenceNumber = file.nextSequenceNumber;
  sequences = std::move(loaded);
}

LuCue& LuSeque::AddCue(const LuCue& cue) {
  cues.push_back(cue);
  // Numbered after the copy is stored, overriding the argument's number; the reference is into the
  // vector and can move when cues are added or removed.
  cues.back().number = ++nextCueNumber;
  return cues.back();
}

void LuSeque::RemoveCue(std::size_t index) {
  if (index < cues.size()) cues.erase(cues.begin() + static_cast<std::ptrdiff_t>(index));
}

LuCue* LuSeque::FindCue(std::int32_t number) {
  const auto it = std::find_if(cues.begin(), cues.end(), [number](const LuCue& cue) { return cue.number == number; });
  return it != cues.end() ? &*it : nullptr;
}

std::ptrdiff_t LuSeque::IndexOfCue(const LuCue& cue) const {
  // Matched by number rather than address, so a copy of a stored cue still finds its index; -1
  // when none matches.
  const auto it = std::find_if(cues.begin(), cues.end(), [&cue](const LuCue& c) { return c.number == cue.number; });
  return it != cues.end() ? it - cues.begin() : -1;
}

void LuSeque::SortCues() {
  sortByName(cues, [](const LuCue& cue) -> const std::string& { return cue.name; });
}

Status LuSeque::SaveCues(const std::filesystem::path& path) {
  CuesFile file;
  file.nextCueNumber = nextCueNumber;
  for (LuCue& cue : cues) {
    cue.RefreshSlotProps();
    file.cues.push_back(cue);
  }
  return saveFile(path, file.toBytes());
}

void LuSeque::ResolveSlots(LuCue& cue) const {
  for (std::size_t k = 0; k < kCueSlots; ++k) {
    const LuSeqEngProp& slot = cue.slotProps[k];
    auto sequence = FindSequence(slot.sequenceNumber);
    // A slot whose number matches no stored sequence, such as one since removed, leaves its engine
    // untouched.
    if (!sequence) continue;
    LuSeqEngine& engine = cue.engines[k];
    // A fresh engine resets the play state; the assignment keeps the slot's override bindings,
    // since the binding's copy assignment does nothing.
    engine = LuSeqEngine(std::move(sequence));
    engine.speed = slot.speed;
    engine.musicBits = static_cast<std::uint32_t>(slot.musicBits);
    engine.active = slot.active;
    engine.music = slot.music;
    engine.slotIntensity = slot.intensity;
    engine.cueIntensity = cue.intensity;
  }
}

void LuSeque::LoadCues(const std::filesystem::path& path) {
  CuesFile file = CuesFile::read(readFileBytes(path).value_or(Bytes{}));
  for (LuCue& cue : file.cues) ResolveSlots(cue);
  nextCueNumber = file.nextCueNumber;
  cues = std::move(file.cues);
}
