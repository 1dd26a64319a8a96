#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "library/RecordDescription.h"
#include "library/Stringio.h"
#include "playback/engine/SeqEngine.h"

inline constexpr std::size_t kCueSlots = 16;

// Per slot of the live cue: the zone keeps its engine when another cue is recalled.
using ZoneLocks = std::array<bool, kCueSlots>;

// The stored settings of one slot.
struct LuSeqEngProp {
  static constexpr std::int32_t recordVersion = 2;
  // Untagged: sequence number, speed, music bits, active, music.
  static constexpr std::size_t minBytes = 14;

  std::int32_t sequenceNumber = 0;
  std::int32_t speed = 0;
  std::int32_t musicBits = 1;
  bool active = true;
  bool music = false;
  double intensity = 1.0;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("sequenceNumber", self.sequenceNumber);
    visit("speed", self.speed);
    visit("musicBits", self.musicBits);
    visit("active", self.active);
    visit("music", self.music);
    visit("intensity", self.intensity, {.since = 2});
  }

  bool operator==(const LuSeqEngProp&) const = default;
};

// Everything a copy of a cue carries.
struct LuCueContent {
  static constexpr std::int32_t recordVersion = 4;
  // Untagged: number, slot count, speed, name count.
  static constexpr std::size_t minBytes = 16;
  enum PlayState : std::uint8_t { kPlaying = 0, kPaused = 1, kStopped = 2 };

  std::int32_t number = 0;  // 0: not stored
  std::uint8_t playState = kPlaying;
  std::uint8_t genState = kPlaying;
  std::array<LuSeqEngProp, kCueSlots> slotProps{};
  double genAmplitude = 1.0;
  double genSpeed = 1.0;
  double appliedGenSpeed = 1.0;
  double intensity = 1.0;
  std::int32_t speed = 0;
  std::int32_t appliedSpeed = 0;
  std::string name;
  std::array<LuSeqEngine, kCueSlots> engines;

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("number", self.number);
    visit("slotProps", self.slotProps, {.counted = true});
    visit("genAmplitude", self.genAmplitude, {.since = 1, .percentUntil = 1});
    visit("genSpeed", self.genSpeed, {.since = 1, .percentUntil = 1});
    visit("speed", self.speed);
    visit("name", self.name, {.wideSince = 3});
    visit("intensity", self.intensity, {.since = 4});
  }
};

// Sixteen sequence slots played together, with cue-wide speed, intensity and generator
// factors. The slot overrides belong to the place of the cue: a copy starts with none and
// assignment keeps the target's. Every engine stays bound to its own slot's overrides.
class LuCue : public LuCueContent {
 public:
  std::array<bool, kCueSlots> slotOverride{};
  std::array<std::int32_t, kCueSlots> slotOverridePercent;

  LuCue();
  LuCue(const LuCue& other);
  LuCue& operator=(const LuCue& other);

  void Play();
  void Pause();
  void Stop();
  void GenPlay(const ZoneLocks& locks);
  void GenPause();
  void GenStop(const ZoneLocks& locks);
  void SetSpeed(std::int32_t newSpeed, bool apply);
  void SetGenSpeed(double factor, bool apply);
  void SetGenAmplitude(double factor);
  void SetIntensity(double factor);
  // Takes the source's content; zone-locked slots keep their engines, and the play and
  // generator states stay this cue's own.
  void Assign(const LuCue& source, const ZoneLocks& locks);
  void RemoveSequence(std::int32_t sequenceNumber);
  void ResetSlotOverrides(ZoneLocks& locks);
  // Puts a new engine on the sequence (an empty one when null) into the slot, as the panel's
  // sequence buttons do; musicBits 0 means no music triggering.
  void PutSequence(std::size_t slot, std::shared_ptr<LuSequence> sequence, std::int32_t musicBits);
  void BindOverrides();

  // The slot records as the engines stand now.
  void RefreshSlotProps();
  // Refreshes the slot records, then writes the record.
  void Write(OutStream& out);
  // The record with the slot records as they are.
  void WriteStored(OutStream& out) const;
  // Slot records only; the engines are the caller's to resolve.
  void Read(InStream& in, bool hasHeader);

 private:
  void ApplySpeeds();
};
