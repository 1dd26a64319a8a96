/*
 * Holds the install dialog's state and validates the typed address. The start is typed within a
 * universe, and absoluteStart adds kUniverseSize for each universe. checkAddress runs after every
 * change of type, universe or text: it records the start as a hint in memory and fills check_.
 * accept checks once more and builds the fixture from the edited copy.
 */
#include "installation/InstallDialog.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

int pageWithin(std::int32_t page, std::size_t pageCount) {
  return page >= 0 && static_cast<std::size_t>(page) < pageCount ? page : 0;
}

// An unreadable number counts as 0.
std::int64_t numberIn(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must parse, so text such as "12a", " 12" or "+12", or a value beyond 64 bits,
  // gives 0.
  return error == std::errc() && stop == end ? value : 0;
}

std::int32_t clampedToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

LuInstallDialog::LuInstallDialog(const LuClub& club, const LuLibrary& library, std::size_t pageCount,
                                 LuInstallMemory& memory)
    : page(pageWithin(memory.page, pageCount)),
      club_(club),
      library_(library),
      memory_(memory),
      isNew_(true),
      types_(library.devices),
      typeRow_(memory.typeRow < types_.size() ? memory.typeRow : 0) {
  proposeStart();
}

LuInstallDialog::LuInstallDialog(const LuClub& club, const LuLibrary& library, std::size_t pageCount,
                                 const LuClubDevice& fixture, LuInstallMemory& memory)
    : name(fixture.name),
      page(pageWithin(fixture.page, pageCount)),
      club_(club),
      library_(library),
      memory_(memory),
      isNew_(false),
      edited_(fixture) {
  // A fixture without a type leaves the list empty, so type() is null and no address validates.
  if (fixture.type) types_.push_back(fixture.type);
  universe_ = static_cast<int>(fixture.universe());
  startText_ = std::to_string(fixture.startInUniverse());
  checkAddress();
}

std::optional<std::size_t> LuInstallDialog::typeRow() const {
  if (types_.empty()) return std::nullopt;
  return typeRow_;
}

const LuDevice* LuInstallDialog::type() const { return types_.empty() ? nullptr : types_[typeRow_].get(); }

void LuInstallDialog::selectType(std::size_t row) {
  if (row >= types_.size()) return;
  typeRow_ = row;
  if (isNew_)
    proposeStart();
  else
    checkAddress();
}

void LuInstallDialog::setUniverse(int universe) {
  universe_ = std::clamp(universe, 0, 1);
  checkAddress();
}

void LuInstallDialog::setStartText(std::string text) {
  startText_ = std::move(text);
  checkAddress();
}

std::int64_t LuInstallDialog::absoluteStart() const { return numberIn(startText_) + kUniverseSize * universe_; }

void LuInstallDialog::proposeStart() {
  const std::int32_t address = type() != nullptr ? club_.findFreeAddress(*type(), 1) : 0;
  // For an address of kUniverseSize+1, shown is kUniverseSize, which gives universe 1 and text
  // "1". An address of 0 or less shows as "0" in universe 0, which checkAddress rejects.
  const std::int64_t shown = std::int64_t{address} - 1;
  universe_ = address > 0 ? static_cast<int>(shown / kUniverseSize) : 0;
  startText_ = std::to_string(address > 0 ? shown % kUniverseSize + 1 : 0);
  checkAddress();
}

// A start address of 0 in universe 1 would name the last channel of universe 0, so the typed
// address must lie within its universe.
void LuInstallDialog::checkAddress() {
  const std::int64_t typed = numberIn(startText_);
  const std::int64_t start = absoluteStart();
  // The hint is stored even when the range is invalid, clamped because the typed number may exceed
  // 32 bits.
  memory_.startHint = clampedToInt32(start);
  check_ = {};
  if (type() == nullptr || typed < 1 || typed > kUniverseSize) return;
  const std::int32_t n = type()->channelCount();
  // The last channel, start+n-1, must not pass the final DMX channel.
  if (start + n - 1 > kDmxChannels) return;
  if (!club_.isRangeFree(isNew_, edited_.start, static_cast<std::int32_t>(start), n)) return;
  // endAddress is the last channel's place within the start's universe: a 6-channel type starting
  // at 1, or at kUniverseSize+1, gives 6.
  check_ = {true, (start - 1) % kUniverseSize + n, n};
}

std::optional<LuClubDevice> LuInstallDialog::accept() {
  // It checks again so that the result always matches the current type, universe and text.
  checkAddress();
  if (!check_.valid) return std::nullopt;
  LuClubDevice built = edited_;
  built.type = types_[typeRow_];
  built.typeId = built.type->id;
  built.name = name;
  built.start = static_cast<std::int32_t>(absoluteStart());
  built.page = page;
  const auto& devices = library_.devices;
  const auto row = std::find(devices.begin(), devices.end(), built.type);
  // The row is remembered only when the type is one of the library's own entries.
  if (row != devices.end()) memory_.typeRow = static_cast<std::size_t>(row - devices.begin());
  memory_.page = page;
  return built;
}
