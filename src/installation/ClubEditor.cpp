/*
 * Works on the caller's club, groups and install memory through references. The selection is kept
 * as an optional row, and refill, select and removeSelected keep it inside the club. Moving or
 * removing a fixture's start address is passed on to the channel-data callbacks, each called only
 * when set. It is also passed to the groups, whose members are start addresses.
 */
#include "installation/ClubEditor.h"

#include <algorithm>

LuClubEditor::LuClubEditor(Context context)
    : club_(context.club),
      library_(context.library),
      groups_(context.groups),
      pageCaptions_(context.pageCaptions),
      iconArea_(context.iconArea),
      memory_(context.memory),
      channelData_(std::move(context.channelData)) {
  // New fixtures installed in this session lay out their icons from the top again.
  club_.nextIconX = 0;
  club_.nextIconY = 0;
  memory_.restartForClubEditor();
  if (club_.count() > 0) selected_ = 0;
}

std::vector<ClubGridRow> LuClubEditor::refill() {
  club_.rebuildBlackout();
  // A selection past the end of a shrunken club is dropped before the rows are built.
  if (selected_ && *selected_ >= club_.count()) selected_.reset();
  return clubGridRows(club_, pageCaptions_);
}

std::array<bool, kAddressSwitches> LuClubEditor::switches() const {
  const LuClubDevice* fixture = selectedFixture();
  return fixture != nullptr ? addressSwitches(fixture->start) : std::array<bool, kAddressSwitches>{};
}

void LuClubEditor::select(std::optional<std::size_t> row) {
  if (row && *row >= club_.count()) row.reset();
  // Selecting the same row again keeps the copy numbering; any other row, or none, restarts it at
  // 1.
  if (row != selected_) copyCounter_ = 1;
  selected_ = row;
}

LuClubDevice* LuClubEditor::selectedFixture() const { return selected_ ? club_.at(*selected_).get() : nullptr; }

void LuClubEditor::setPanTiltFlag(std::size_t row, int column, bool on) {
  const auto fixture = club_.at(row);
  if (fixture && isPanTiltColumn(column) && hasPanTiltBoxes(*fixture)) panTiltFlag(*fixture, column) = on;
}

std::optional<LuInstallDialog> LuClubEditor::newFixtureDialog() const {
  if (library_.count() == 0) return std::nullopt;
  return std::optional<LuInstallDialog>(std::in_place, club_, library_, pageCaptions_.size(), memory_);
}

int LuClubEditor::install(const LuClubDevice& templ, int firstNumber, int count) {
  const int installed = club_.addFixtures(templ, firstNumber, count, memory_.startHint, iconArea_);
  if (club_.count() > 0) select(club_.count() - 1);
  return installed;
}

std::optional<LuInstallDialog> LuClubEditor::propertiesDialog() const {
  const LuClubDevice* fixture = selectedFixture();
  if (fixture == nullptr) return std::nullopt;
  return std::optional<LuInstallDialog>(std::in_place, club_, library_, pageCaptions_.size(), *fixture, memory_);
}

void LuClubEditor::applyProperties(const LuClubDevice& edited) {
  LuClubDevice* fixture = selectedFixture();
  if (fixture == nullptr) return;
  // Start and channel count are read before replaceAt, because replaceAt assigns over the very
  // fixture this pointer sees. The channel data moved therefore has the old type's count.
  const std::int32_t oldStart = fixture->start;
  const std::int32_t count = fixture->channelCount();
  club_.replaceAt(*selected_, edited);
  if (edited.start == oldStart) return;
  if (channelData_.move) channelData_.move(oldStart, edited.start, count);
  groups_.replaceMember(oldStart, edited.start);
}

std::optional<UserMessage> LuClubEditor::removeQuestion() const {
  if (selectedFixture() == nullptr) return std::nullopt;
  return UserMessage{MessageKind::Confirmation, {{"Do you really want to remove device?"}}, ButtonOk | ButtonCancel};
}

void LuClubEditor::removeSelected() {
  const LuClubDevice* fixture = selectedFixture();
  if (fixture == nullptr) return;
  // Channel data and groups are told before removeAt, while fixture still points at a fixture in
  // the club.
  if (channelData_.remove) channelData_.remove(fixture->start, fixture->channelCount());
  groups_.removeMember(fixture->start);
  club_.removeAt(*selected_);
  // The selection stays on the same row, or moves to the new last one: removing the last of rows 0
  // to 4 selects row 3.
  if (club_.count() == 0)
    selected_.reset();
  else
    selected_ = std::min(*selected_, club_.count() - 1);
}

bool LuClubEditor::copySelected() {
  const LuClubDevice* fixture = selectedFixture();
  if (fixture == nullptr) return false;
  // Copies search from address 1, not from the remembered hint.
  const std::int32_t start = club_.findFreeAddress(LuClub::typeOf(*fixture), 1);
  if (start == 0) return false;
  auto copy = std::make_shared<LuClubDevice>(*fixture);
  // Repeated copies of one selection are named name 1, name 2 and so on. The copy is appended but
  // not selected.
  copy->name = fixture->name + " " + std::to_string(copyCounter_);
  copy->start = start;
  if (channelData_.copy) channelData_.copy(fixture->start, start, fixture->channelCount());
  club_.fixtures.push_back(std::move(copy));
  ++copyCounter_;
  return true;
}
