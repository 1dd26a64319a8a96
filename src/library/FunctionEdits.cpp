/*
 * Implements the device editor's bindings. Each class holds a reference to one function of the
 * type under edit and writes parsed input straight into it. All text goes through parseInRange:
 * channel fields accept 1-256 and value fields 0-255. The bool setters leave the field unchanged
 * on bad input. The grid setters return the invalid-value message for the page to show, and calls
 * naming a row past the end do nothing.
 */
#include "library/FunctionEdits.h"

#include <algorithm>

#include "library/EditRules.h"

namespace {

constexpr int kMaxDmxValue = 255;

// Writes the target only when the parse succeeds, so a rejected edit keeps the previous channel.
bool takeChannel(std::string_view text, std::int32_t& target) {
  const auto channel = parseInRange(text, kFirstChannel, kLastChannel);
  if (channel) target = *channel;
  return channel.has_value();
}

bool takeValue(std::string_view text, std::uint8_t& target) {
  const auto value = parseInRange(text, 0, kMaxDmxValue);
  if (value) target = static_cast<std::uint8_t>(*value);
  return value.has_value();
}

// The range check comes before the cast, so an 8-bit field is never handed a value above its
// range.
template <class Target>
std::optional<UserMessage> takeOrComplain(std::string_view text, Target& target, int low, int high) {
  const auto value = parseInRange(text, low, high);
  if (!value) return invalidDmxValue(low, high);
  target = static_cast<Target>(*value);
  return std::nullopt;
}

}  // namespace

// Walks the channels in order, so the list comes out ascending without sorting.
std::vector<int> LuEditChValue::offeredChannels() const {
  std::vector<int> offered;
  for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
    if (!target_.channelValues.contains(channel)) offered.push_back(channel);
  return offered;
}

// Rejects channels that are out of range or already listed. The row is the channel's rank in the
// map, so adding 7 to {3, 9} gives row 1.
std::optional<std::size_t> LuEditChValue::add(int channel) {
  if (channel < kFirstChannel || channel > kLastChannel || target_.channelValues.contains(channel)) return std::nullopt;
  target_.set(channel, 0);
  return static_cast<std::size_t>(std::distance(target_.channelValues.begin(), target_.channelValues.find(channel)));
}

// Rows past the end are ignored, because at() returns nothing there.
void LuEditChValue::removeRow(std::size_t row) {
  if (const auto pair = target_.at(row)) target_.remove(pair->first);
}

std::optional<UserMessage> LuEditChValue::setValueText(std::size_t row, std::string_view text) {
  const auto pair = target_.at(row);
  if (!pair) return std::nullopt;
  // Writes through the map entry for the row's channel, since the pair returned by at() is a
  // separate value.
  return takeOrComplain(text, target_.channelValues[pair->first], 0, kMaxDmxValue);
}

bool LuShutterEdit::setChannelText(std::string_view text) { return takeChannel(text, target_.channel); }
bool LuShutterEdit::setOnText(std::string_view text) { return takeValue(text, target_.onValue); }
bool LuShutterEdit::setOffText(std::string_view text) { return takeValue(text, target_.offValue); }

bool LuDimmerEdit::setChannelText(std::string_view text) { return takeChannel(text, target_.channel); }
bool LuDimmerEdit::setMinText(std::string_view text) { return takeValue(text, target_.min); }
bool LuDimmerEdit::setMaxText(std::string_view text) { return takeValue(text, target_.max); }

bool LuStrobeEdit::setOffText(std::string_view text) { return takeValue(text, target_.offValue); }

// If the current row's channel is 12, the new entry gets 13. With no row, a row past the end, or
// channel 256, it keeps LuDimm's default channel 1.
std::optional<std::size_t> LuDimmersEdit::add(std::optional<std::size_t> currentRow) {
  LuDimm entry;
  if (currentRow && *currentRow < target_.entries.size() && target_.entries[*currentRow].channel < kLastChannel)
    entry.channel = target_.entries[*currentRow].channel + 1;
  if (!target_.add(entry)) return std::nullopt;
  // Entries are always appended, so the new row is the last.
  return target_.entries.size() - 1;
}

void LuDimmersEdit::setName(std::size_t row, std::string_view name) {
  if (row < target_.entries.size()) target_.entries[row].name = name;
}

std::optional<UserMessage> LuDimmersEdit::setChannelText(std::size_t row, std::string_view text) {
  if (row >= target_.entries.size()) return std::nullopt;
  return takeOrComplain(text, target_.entries[row].channel, kFirstChannel, kLastChannel);
}

std::optional<UserMessage> LuDimmersEdit::setMinText(std::size_t row, std::string_view text) {
  if (row >= target_.entries.size()) return std::nullopt;
  return takeOrComplain(text, target_.entries[row].min, 0, kMaxDmxValue);
}

std::optional<UserMessage> LuDimmersEdit::setMaxText(std::size_t row, std::string_view text) {
  if (row >= target_.entries.size()) return std::nullopt;
  return takeOrComplain(text, target_.entries[row].max, 0, kMaxDmxValue);
}

void LuDimmersEdit::toggleIntensity(std::size_t row) {
  if (row < target_.entries.size()) target_.entries[row].intensity = !target_.entries[row].intensity;
}

bool LuPanTiltEdit::setPanCoarseText(std::string_view text) { return takeChannel(text, target_.panCoarse); }
bool LuPanTiltEdit::setPanFineText(std::string_view text) { return takeChannel(text, target_.panFine); }
bool LuPanTiltEdit::setTiltCoarseText(std::string_view text) { return takeChannel(text, target_.tiltCoarse); }
bool LuPanTiltEdit::setTiltFineText(std::string_view text) { return takeChannel(text, target_.tiltFine); }

std::optional<std::size_t> LuGoboEdit::addSlot(std::string name, Bytes picture) {
  if (!canAdd()) return std::nullopt;
  // New slots start at value 0; they are put in value order only when leavePage runs.
  target_.slots.push_back({std::move(name), std::move(picture), 0});
  return target_.slots.size() - 1;
}

void LuGoboEdit::changeSlot(std::size_t row, std::string name, Bytes picture) {
  if (row >= target_.slots.size()) return;
  target_.slots[row].name = std::move(name);
  target_.slots[row].picture = std::move(picture);
}

void LuGoboEdit::removeSlot(std::size_t row) {
  if (row < target_.slots.size()) target_.slots.erase(target_.slots.begin() + static_cast<std::ptrdiff_t>(row));
}

// The slot's value is an int32, yet it is held to the DMX range 0-255.
std::optional<UserMessage> LuGoboEdit::setValueText(std::size_t row, std::string_view text) {
  if (row >= target_.slots.size()) return std::nullopt;
  return takeOrComplain(text, target_.slots[row].value, 0, kMaxDmxValue);
}

// Equal values keep their current order, so 5a, 0, 5b becomes 0, 5a, 5b.
void LuGoboEdit::leavePage() {
  std::stable_sort(target_.slots.begin(), target_.slots.end(),
                   [](const LuIcon& a, const LuIcon& b) { return a.value < b.value; });
}

// Each change calls refresh, so the three colour channels' flags and names stay in step with the
// mixer.
void LuColorMixerEdit::setActive(bool active) {
  target_.active = active;
  refresh();
}

void LuColorMixerEdit::setRgb(bool rgb) {
  target_.rgb = rgb;
  refresh();
}

void LuColorMixerEdit::refresh() {
  static constexpr std::array<const char*, 3> kRgbNames = {"Red", "Green", "Blue"};
  static constexpr std::array<const char*, 3> kCmyNames = {"Cyan", "Magenta", "Yellow"};
  // A mode switch renames all three channels and overwrites any name typed for them.
  const auto& names = target_.rgb ? kRgbNames : kCmyNames;
  LuDimmer* colours[] = {&target_.colour1, &target_.colour2, &target_.colour3};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each channel is forced to the mixer's flag, so a channel toggled on its own is reset by the
    // next refresh.
    colours[i]->active = target_.active;
    colours[i]->name = names[i];
  }
}

// The captions follow the same mode as the names that refresh assigns.
std::array<Rgb, 3> LuColorMixerEdit::captionColours() const {
  if (target_.rgb) return {Rgb{255, 0, 0}, Rgb{0, 128, 0}, Rgb{0, 0, 255}};
  return {Rgb{0, 255, 255}, Rgb{255, 0, 255}, Rgb{255, 255, 0}};
}
