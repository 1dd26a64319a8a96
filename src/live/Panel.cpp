/*
 * Runs the live control panel. It holds the stored buttons, the captions drawn from the cue and
 * sequence store, and the values shown on the bars, and it turns presses and bar moves into
 * changes to the live cue. Each change to the live cue is made under the DMX space's lock, held
 * only for that change; captions and counts are worked out outside it. Update builds a whole
 * PanelView on each call, and the press, assign and page methods recaption or redraw what they
 * touch so the next Update shows it.
 */
#include "live/Panel.h"

#include <algorithm>
#include <string_view>

#include "live/FlashMemory.h"
#include "live/StoreLookup.h"
#include "playback/engine/BarMappings.h"
#include "playback/engine/CueHooks.h"
#include "playback/engine/CueRecall.h"

namespace {

// Two parts: the label, marked true, and the separator with the number, marked false. For 45 and "
// : " the second part is " : 45".
Caption captionOf(const char* text, const char* separator, std::int32_t position) {
  return {{text, true}, {separator + std::to_string(position), false}};
}

// The first count characters of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    // A byte starts a character unless its top two bits are 10. The loop stops at the start of
    // character count + 1: for "Zoë!" and 3 it stops at byte 4, after both bytes of ë, and gives
    // "Zoë". Shorter text is returned whole.
    const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace

LuPanel::LuPanel(LuSeque& store, LuDmxSpace& space, ZoneNames& zoneNames)
    : store_(store), space_(space), zoneNames_(zoneNames) {
  // Called with the DMX space locked: only the panel's own bar is touched.
  OnCueApplied = [this] { speed_.store(0); };
  // Captions and zone widths are built before the first Update.
  RefreshPanel();
}

// The hook is cleared so that it no longer calls into this panel once the panel is gone.
LuPanel::~LuPanel() { OnCueApplied = nullptr; }

void LuPanel::LoadPanel(const std::filesystem::path& path) {
  buttons_.Load(path);
  RefreshPanel();
}

void LuPanel::ReadPanel(std::span<const std::uint8_t> bytes) {
  buttons_.Read(bytes);
  RefreshPanel();
}

void LuPanel::RefreshPanel() {
  CaptionCues();
  for (std::size_t zone = 0; zone < kZones; ++zone) {
    // Every zone's buttons go dark after a load or refresh; the live cue itself is not changed
    // here.
    buttons_.zones[zone].ClearAll();
    DrawZone(zone);
  }
  Recount();
}

// Under the lock only the live cue's values are read; a sequence's name goes into a text kept
// from the previous update, which allocates only when a longer name comes.
PanelView LuPanel::Update() {
  PanelView view;
  {
    const LuDmxSpace::Guard space = space_.lock();
    const LuCue& live = space->liveCue;
    for (std::size_t zone = 0; zone < kZones; ++zone) {
      ZoneView& shown = view.zones[zone];
      const LuSeqEngine& engine = live.engines[zone];
      playing_[zone].assign(engine.sequence ? std::string_view(engine.sequence->name) : std::string_view());
      shown.overridden = live.slotOverride[zone];
      // An overridden zone shows its override percent clamped to 0–100; otherwise the bar follows
      // the engine's slot intensity.
      shown.intensityPercent =
          shown.overridden ? std::clamp(live.slotOverridePercent[zone], 0, 100) : intensityBarOf(engine.slotIntensity);
      shown.locked = space->zoneLocks[zone];
    }
    genAmplitude_ = std::clamp(genAmplitudeBarOf(live.genAmplitude), 0, 100);
    // In Manual mode the master bar keeps the position the user set instead of following the live
    // cue.
    if (mode_ == IntensityMode::Auto) masterIntensity_ = intensityBarOf(live.intensity);
  }
  view.cuePageLetter = static_cast<char>('A' + buttons_.cueButtons.Page());
  for (std::size_t cell = 0; cell < kCueCells; ++cell)
    view.cueCells[cell] = {cueCaptions_[cell], buttons_.cueButtons.At(cell).Lit()};
  for (std::size_t zone = 0; zone < kZones; ++zone) {
    ZoneView& shown = view.zones[zone];
    shown.playing = playing_[zone];
    shown.name = zoneNames_[zone];
    shown.pageLetter = zoneCaptions_[zone].pageLetter;
    for (std::size_t row = 0; row < kZoneRows; ++row)
      shown.cells[row] = {zoneCaptions_[zone].names[row], buttons_.zones[zone].At(row).Lit()};
    shown.widthPercent = widths_[zone];
  }
  view.masterIntensity = masterIntensity_;
  view.masterIntensityCaption = captionOf("INTENSITY", " : ", masterIntensity_);
  view.mode = mode_;
  view.modeCaption = {{mode_ == IntensityMode::Auto ? "AUTO" : "MANUAL", true}};
  view.speed = speed_.load();
  view.speedCaption = captionOf("SPEED", ":  ", view.speed);
  view.genAmplitude = genAmplitude_;
  view.genAmplitudeCaption = captionOf("GENERATORS AMPLITUDE", ":  ", genAmplitude_);
  return view;
}

bool LuPanel::PressCue(std::size_t cell) {
  // An empty or out-of-range cell returns false: nothing was recalled.
  if (cell >= kCueCells || buttons_.cueButtons.At(cell).Empty()) return false;
  const LuCue* stored = findStoredCue(store_, buttons_.cueButtons.At(cell).id);
  if (!stored) {
    // The cue was deleted since the page was captioned.
    CaptionCues();
    return false;
  }
  // Pressing the lit cue darkens the whole set and gives id 0, which recalls an empty cue below.
  const PressResult press = buttons_.cueButtons.Press(cell);
  // The speed offset is reset before the recall, as it is after any applied cue.
  speed_.store(0);
  std::int32_t liveNumber = 0;
  {
    const LuDmxSpace::Guard space = space_.lock();
    LuCue& live = space->liveCue;
    const LuCue empty;
    RecallCue(live, press.id != 0 ? *stored : empty, space->zoneLocks, mode_ == IntensityMode::Manual);
    live.SetGenAmplitude(live.genAmplitude);
    masterIntensity_ = intensityBarOf(live.intensity);
    liveNumber = live.number;
  }
  // The live number read under the lock is passed in, so captioning does not lock again; a lit
  // button that is not the live cue goes dark.
  CaptionCues(liveNumber);
  for (std::size_t zone = 0; zone < kZones; ++zone) {
    // After a recall, every zone button goes dark and each zone is redrawn.
    buttons_.zones[zone].ClearAll();
    DrawZone(zone);
  }
  return true;
}

std::optional<CueMenu> LuPanel::CueMenuAt(std::size_t cell) const {
  if (cell >= kCueCells) return std::nullopt;
  const LuButton& button = buttons_.cueButtons.At(cell);
  // A lit button offers no menu, so the live cue's button cannot be changed from here.
  if (button.IsActive()) return std::nullopt;
  return CueMenu{!button.Empty()};
}

void LuPanel::AssignCue(std::size_t cell, std::int32_t cueNumber) {
  if (cell >= kCueCells) return;
  buttons_.cueButtons.Assign(cell, cueNumber);
  CaptionCues();
}

void LuPanel::SelectCuePage(std::size_t page) {
  buttons_.cueButtons.SetPage(page);
  CaptionCues();
}

bool LuPanel::PressSequence(std::size_t zone, std::size_t row) {
  LuSeqButtons* buttons = ZoneAt(zone);
  if (!buttons || row >= kZoneRows || buttons->At(row).Empty()) return false;
  auto sequence = findStoredSequence(store_, buttons->At(row).id);
  if (!sequence) {
    // The sequence was deleted since the zone was drawn.
    DrawZone(zone);
    Recount();
    return false;
  }
  const PressResult press = buttons->Press(row);
  {
    const LuDmxSpace::Guard space = space_.lock();
    // press.id is 0 when the lit button was pressed again; the zone's sequence is then removed by
    // passing nullptr.
    space->liveCue.PutSequence(zone, press.id != 0 ? std::move(sequence) : nullptr, buttons->At(row).musicBits);
  }
  DrawZone(zone);
  return true;
}

bool LuPanel::ReleaseSequence(std::size_t zone, std::size_t row) {
  LuSeqButtons* buttons = ZoneAt(zone);
  if (!buttons || row >= kZoneRows || buttons->At(row).Empty()) return false;
  // The latch table is shared by the whole process and indexed by zone.
  FlashLatch& latch = processFlashMemory()[zone];
  const LuButton& released = buttons->At(row);
  // When a normal button is released, the zone's latch is set to that button if it is lit, or
  // cleared if not. Nothing changes live, so the result is false.
  if (!released.IsFlash()) {
    latch = released.IsActive() ? FlashLatch{static_cast<std::int32_t>(row), static_cast<std::int32_t>(buttons->Page())}
                                : FlashLatch{};
    return false;
  }
  // Pressing the flash button again on release darkens it when its own press lit it.
  bool changed = PressSequence(zone, row);
  // The latched button is then pressed on its own page and the page shown is put back; the page
  // check keeps a bad stored page out of SetPage.
  if (!latch.Empty() && static_cast<std::size_t>(latch.page) < kPanelPages) {
    const std::size_t shown = buttons->Page();
    buttons->SetPage(static_cast<std::size_t>(latch.page));
    // PressSequence comes before || so that it runs even when changed is already true.
    changed = PressSequence(zone, static_cast<std::size_t>(latch.row)) || changed;
    buttons->SetPage(shown);
    DrawZone(zone);
  }
  return changed;
}

std::optional<SequenceMenu> LuPanel::SequenceMenuAt(std::size_t zone, std::size_t row) const {
  const LuButton* button = SequenceButton(zone, row);
  if (!button || button->IsActive()) return std::nullopt;
  const bool holds = !button->Empty();
  return SequenceMenu{holds, holds, holds, button->IsFlash(), button->musicBits};
}

void LuPanel::AssignSequence(std::size_t zone, std::size_t row, std::int32_t sequenceNumber) {
  LuSeqButtons* buttons = ZoneAt(zone);
  if (!buttons || row >= kZoneRows) return;
  buttons->Assign(row, sequenceNumber);
  DrawZone(zone);
  Recount();
}

void LuPanel::ToggleFlash(std::size_t zone, std::size_t row) {
  LuSeqButtons* buttons = ZoneAt(zone);
  if (!buttons || row >= kZoneRows || buttons->At(row).Empty()) return;
  LuButton& button = buttons->At(row);
  button.flash = button.IsFlash() ? 0 : 1;
}

void LuPanel::SetMusicBits(std::size_t zone, std::size_t row, std::int32_t musicBits) {
  LuSeqButtons* buttons = ZoneAt(zone);
  // Values that fail isMusicItemValue are dropped without a change.
  if (!buttons || row >= kZoneRows || buttons->At(row).Empty() || !isMusicItemValue(musicBits)) return;
  buttons->At(row).musicBits = musicBits;
}

void LuPanel::PreviousZonePage(std::size_t zone) {
  LuSeqButtons* buttons = ZoneAt(zone);
  // Paging stops at the first and last pages instead of wrapping.
  if (!buttons || buttons->Page() == 0) return;
  buttons->SetPage(buttons->Page() - 1);
  DrawZone(zone);
}

void LuPanel::NextZonePage(std::size_t zone) {
  LuSeqButtons* buttons = ZoneAt(zone);
  if (!buttons || buttons->Page() + 1 >= kPanelPages) return;
  buttons->SetPage(buttons->Page() + 1);
  DrawZone(zone);
}

std::optional<ZoneNameRequest> LuPanel::EditZoneName(std::size_t zone) const {
  if (zone >= kZones) return std::nullopt;
  return ZoneNameRequest{zoneNames_[zone], kZoneNameLength};
}

void LuPanel::RenameZone(std::size_t zone, const std::string& name) {
  // The name is cut to kZoneNameLength characters, not bytes, so a multibyte character is never
  // split.
  if (zone < kZones) zoneNames_[zone] = firstCharacters(name, kZoneNameLength);
}

std::optional<LuZoneDialog> LuPanel::OpenZoneDialog(std::size_t zone) {
  if (zone >= kZones) return std::nullopt;
  return LuZoneDialog(space_, zone, zoneNames_[zone]);
}

void LuPanel::SetMasterIntensity(std::int32_t position) {
  masterIntensity_ = std::clamp(position, 0, 100);
  // The guard is a temporary, so the lock is held only for this one statement.
  space_.lock()->liveCue.SetIntensity(intensityOfBar(masterIntensity_));
}

void LuPanel::ToggleIntensityMode() {
  mode_ = mode_ == IntensityMode::Auto ? IntensityMode::Manual : IntensityMode::Auto;
}

void LuPanel::SetGlobalSpeed(std::int32_t position) {
  // The offset is added to the applied speed. The generator speed is moved on its bar scale, so an
  // offset of 10 raises its bar by 10 before it turns back into a factor.
  const std::int32_t offset = std::clamp(position, -100, 100);
  speed_.store(offset);
  const LuDmxSpace::Guard space = space_.lock();
  LuCue& live = space->liveCue;
  live.SetSpeed(live.appliedSpeed + offset, false);
  live.SetGenSpeed(genSpeedFactorOfBar(genSpeedBarOfFactor(live.appliedGenSpeed) + offset), false);
}

void LuPanel::SetGenAmplitude(std::int32_t position) {
  genAmplitude_ = std::clamp(position, 0, 100);
  space_.lock()->liveCue.SetGenAmplitude(genAmplitudeOfBar(genAmplitude_));
}

void LuPanel::Start() {
  const LuDmxSpace::Guard space = space_.lock();
  space->liveCue.Play();
  space->liveCue.GenPlay(space->zoneLocks);
}

void LuPanel::Pause() {
  const LuDmxSpace::Guard space = space_.lock();
  space->liveCue.Pause();
  space->liveCue.GenPause();
}

void LuPanel::Stop() {
  const LuDmxSpace::Guard space = space_.lock();
  space->liveCue.Stop();
  space->liveCue.GenStop(space->zoneLocks);
}

void LuPanel::ManualOff() {
  const LuDmxSpace::Guard space = space_.lock();
  space->liveCue.ResetSlotOverrides(space->zoneLocks);
}

LuSeqButtons* LuPanel::ZoneAt(std::size_t zone) { return zone < kZones ? &buttons_.zones[zone] : nullptr; }

const LuButton* LuPanel::SequenceButton(std::size_t zone, std::size_t row) const {
  if (zone >= kZones || row >= kZoneRows) return nullptr;
  return &buttons_.zones[zone].At(row);
}

void LuPanel::CaptionCues(std::int32_t liveCueNumber) {
  cueCaptions_ = buttons_.cueButtons.CaptionPage(store_, liveCueNumber);
}

// Locks only long enough to read the live cue's number.
void LuPanel::CaptionCues() { CaptionCues(space_.lock()->liveCue.number); }

void LuPanel::DrawZone(std::size_t zone) { zoneCaptions_[zone] = buttons_.zones[zone].DrawPage(store_); }

void LuPanel::Recount() {
  for (std::size_t zone = 0; zone < kZones; ++zone) counts_[zone] = buttons_.zones[zone].AssignedCount(store_);
  // The column widths follow the assigned counts, so Recount must follow any change to a zone's
  // assignments.
  widths_ = zoneColumnWidths(counts_);
}
