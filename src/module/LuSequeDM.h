#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "live/PanelFile.h"
#include "module/LuCueDM.h"
#include "playback/engine/Seque.h"
#include "playback/engine/Sequence.h"

// One sequence entry of the panel taken for the module: a sequence number (0: none) and the
// button's music bits.
struct PanelSequenceDM {
  std::int32_t sequenceNumber = 0;
  std::int32_t musicBits = 0;

  bool operator==(const PanelSequenceDM&) const = default;
};

// What the module will play: the chosen cues in image order, the sequences they (and, once the
// panel is included, the panel's sequence buttons) use, and the panel's sequence entries.
class LuSequeDM {
 public:
  // 16 zones × 80 buttons from the panel; the rest are never filled.
  static constexpr std::size_t kPanelEntries = 2032;
  static constexpr std::size_t kPanelButtonEntries = kZones * kPanelPages * kZoneRows;

  explicit LuSequeDM(const LuSeque& store);

  // "Cue": a snapshot of the cue goes to the end.
  void AddCue(const LuCue& cue);
  // Out-of-range indices change nothing.
  void RemoveAt(std::size_t index);
  void MoveUp(std::size_t index);
  void MoveDown(std::size_t index);
  // "Panel": appends every panel cue id that names a stored cue, in file order, and takes the
  // panel's sequence entries.
  void AddPanel(const PanelExport& panel);
  // Copies of the used stored sequences, ascending by number, each once.
  void RecomputeSequences();

  const std::vector<LuCueDM>& Cues() const { return cues_; }
  const std::vector<LuSequence>& Sequences() const { return sequences_; }
  const std::vector<PanelSequenceDM>& PanelEntries() const { return panelEntries_; }
  bool PanelIncluded() const { return panelIncluded_; }
  // The position of the sequence among Sequences(); -1 when the module does not carry it.
  std::int32_t ModuleIndexOf(std::int32_t sequenceNumber) const;

 private:
  const LuSeque* store_;
  std::vector<LuCueDM> cues_;
  std::vector<LuSequence> sequences_;
  std::vector<PanelSequenceDM> panelEntries_;
  bool panelIncluded_ = false;
};
