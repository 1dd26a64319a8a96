#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/UserMessage.h"
#include "live/LuCueButtons.h"
#include "live/LuSeqButtons.h"
#include "live/PanelFile.h"
#include "live/PanelMenus.h"
#include "live/PanelView.h"
#include "live/ZoneDialog.h"
#include "live/ZoneWidths.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

inline constexpr std::size_t kZoneNameLength = 16;

// What the name editor opens with.
struct ZoneNameRequest {
  std::string text;
  std::size_t maxLength = kZoneNameLength;
};

// What the panel asks the main window to do.
enum class MainWindowAction { Blackout };

// The control panel: cue buttons that recall cues into the live cue, sixteen zones of
// sequence buttons that put sequences into its slots, and the live master controls. Each click
// of the window is one call; the calls that change what plays return true, and the window then
// tells the cue editor to refresh. Every change of the live cue holds the DMX space's lock.
class LuPanel {
 public:
  LuPanel(LuSeque& store, LuDmxSpace& space, ZoneNames& zoneNames);
  ~LuPanel();
  LuPanel(const LuPanel&) = delete;
  LuPanel& operator=(const LuPanel&) = delete;

  const PanelButtons& Buttons() const { return buttons_; }
  Status SavePanel(const std::filesystem::path& path) const { return buttons_.Save(path); }
  // A missing file leaves the buttons as they are.
  void LoadPanel(const std::filesystem::path& path);
  // What LoadPanel does with the file's bytes.
  void ReadPanel(std::span<const std::uint8_t> bytes);
  // Captions the cue page and every zone, darkening every zone button.
  void RefreshPanel();
  PanelExport Export() const { return buttons_.Export(store_); }
  const ZoneCounts& AssignedCounts() const { return counts_; }
  const ZoneWidths& ColumnWidths() const { return widths_; }

  // The 50 ms update.
  PanelView Update();

  bool PressCue(std::size_t cell);
  // Nothing while the button is lit.
  std::optional<CueMenu> CueMenuAt(std::size_t cell) const;
  void AssignCue(std::size_t cell, std::int32_t cueNumber);
  void RemoveCue(std::size_t cell) { AssignCue(cell, 0); }
  void SelectCuePage(std::size_t page);

  bool PressSequence(std::size_t zone, std::size_t row);
  // A flash button plays only while held: letting it go returns the zone to the button
  // latched before.
  bool ReleaseSequence(std::size_t zone, std::size_t row);
  // Nothing while the button is lit.
  std::optional<SequenceMenu> SequenceMenuAt(std::size_t zone, std::size_t row) const;
  void AssignSequence(std::size_t zone, std::size_t row, std::int32_t sequenceNumber);
  void RemoveSequence(std::size_t zone, std::size_t row) { AssignSequence(zone, row, 0); }
  void ToggleFlash(std::size_t zone, std::size_t row);
  void SetMusicBits(std::size_t zone, std::size_t row, std::int32_t musicBits);
  void PreviousZonePage(std::size_t zone);
  void NextZonePage(std::size_t zone);

  std::optional<ZoneNameRequest> EditZoneName(std::size_t zone) const;
  // Keeps the first 16 characters.
  void RenameZone(std::size_t zone, const std::string& name);
  std::optional<LuZoneDialog> OpenZoneDialog(std::size_t zone);

  void SetMasterIntensity(std::int32_t position);
  void ToggleIntensityMode();
  IntensityMode Mode() const { return mode_; }
  // An offset to the live cue's applied speeds; applying a speed anywhere sets it back to 0.
  void SetGlobalSpeed(std::int32_t position);
  void SetGenAmplitude(std::int32_t position);
  void Start();
  void Pause();
  void Stop();
  static MainWindowAction Blackout() { return MainWindowAction::Blackout; }
  // Clears every slot override and zone lock.
  void ManualOff();

 private:
  LuSeqButtons* ZoneAt(std::size_t zone);
  const LuButton* SequenceButton(std::size_t zone, std::size_t row) const;
  void CaptionCues(std::int32_t liveCueNumber);
  void CaptionCues();
  void DrawZone(std::size_t zone);
  void Recount();

  LuSeque& store_;
  LuDmxSpace& space_;
  ZoneNames& zoneNames_;
  PanelButtons buttons_;
  CueCaptions cueCaptions_;
  std::array<ZoneCaptions, kZones> zoneCaptions_;
  // The live engines' sequence names, as last copied under the space's lock.
  std::array<std::string, kZones> playing_;
  ZoneCounts counts_{};
  ZoneWidths widths_{};
  IntensityMode mode_ = IntensityMode::Auto;
  std::int32_t masterIntensity_ = 100;
  std::atomic<std::int32_t> speed_ = 0;
  std::int32_t genAmplitude_ = 100;
};
