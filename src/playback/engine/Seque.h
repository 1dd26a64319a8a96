#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "common/Expected.h"
#include "library/Stringio.h"
#include "playback/engine/Cue.h"
#include "playback/engine/Sequence.h"

inline constexpr const char* kSequencesFileTag = "qv7 seq";
inline constexpr const char* kCuesFileTag = "qv7 cue";

// sequences.qv7 as stored. Throws UnsupportedFormat from a generator record.
struct SequencesFile {
  bool hasHeader = false;
  std::int32_t version = 0;
  std::int32_t nextSequenceNumber = 0;
  std::vector<LuSequence> sequences;  // sequences numbered 0 are already dropped

  static SequencesFile read(std::span<const std::uint8_t> bytes);
  Bytes toBytes() const;
};

// cues.qv7 as stored, before the slots are matched with sequences.
struct CuesFile {
  bool hasHeader = false;
  std::int32_t version = 0;
  std::int32_t nextCueNumber = 0;
  std::vector<LuCue> cues;

  static CuesFile read(std::span<const std::uint8_t> bytes);
  // The cues' slot records as they are.
  Bytes toBytes() const;
};

// The stored sequences and cues. Stored sequences are shared with the engines that play them:
// change a stored sequence's content only while holding the DMX space's lock.
class LuSeque {
 public:
  std::int32_t nextSequenceNumber = 0;
  std::vector<std::shared_ptr<LuSequence>> sequences;
  std::int32_t nextCueNumber = 0;
  std::vector<LuCue> cues;

  std::shared_ptr<LuSequence> AddSequence(const LuSequence& sequence);
  // Empties the slots of every stored cue that plays it, then removes it.
  void RemoveSequenceAt(std::size_t index);
  std::shared_ptr<LuSequence> SequenceAt(std::size_t index) const { return sequences.at(index); }
  std::shared_ptr<LuSequence> FindSequence(std::int32_t number) const;
  void SortSequences();
  Status SaveSequences(const std::filesystem::path& path) const;
  // Throws UnsupportedFormat and keeps the sequences it had when a generator record is not read.
  void LoadSequences(const std::filesystem::path& path);

  LuCue& AddCue(const LuCue& cue);
  void RemoveCue(std::size_t index);
  LuCue& CueAt(std::size_t index) { return cues.at(index); }
  LuCue* FindCue(std::int32_t number);
  std::ptrdiff_t IndexOfCue(const LuCue& cue) const;
  void SortCues();
  // Refreshes every cue's slot records from its engines before writing.
  Status SaveCues(const std::filesystem::path& path);
  // Needs the sequences loaded: slots are matched with them by number.
  void LoadCues(const std::filesystem::path& path);
  // Engines on the stored sequences for the slots of cues read from a file.
  void ResolveSlots(LuCue& cue) const;
};
