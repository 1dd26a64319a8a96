/*
 * Turns one mode of a parsed fixture definition into a device type, plus a report of what became
 * of each channel. slotsOf resolves each mode position to its channel definition and role, and
 * marks intensity or colour channels that belong only to heads after the first. ModeImport first
 * fixes which channels form the colour mixer and pan/tilt. It then places each remaining slot, in
 * channel order, into the first free function that fits, and collects leftovers as dimmers
 * entries, which fillDimmers trims to the list's capacity. namedDevice supplies the type's name
 * and description, and importQxfMode refuses empty or oversized modes before any of this runs.
 */
#include "library/QxfImport.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/TextCodec.h"
#include "library/ColourPicture.h"
#include "library/EditRules.h"
#include "library/QxfChannelRole.h"

namespace {

constexpr std::size_t kLongestName = 32;  // UTF-16 code units, as the editor counts them

// One channel of the mode.
struct ModeSlot {
  // The type's channel number; the slot's index in slots_ is this minus one.
  std::int32_t number = 0;  // 1-based
  std::string name;
  const QxfChannel* channel = nullptr;  // none: the mode names no channel the file defines
  // Stays Other when the channel is undefined, so place() turns such a slot into a dimmers entry.
  QxfRole role = QxfRole::Other;
  // Such slots skip place() and are listed as dimmers entries only after every other slot is
  // placed.
  bool laterHead = false;  // an intensity or colour channel of a head after the first
};

// A channel waiting for a dimmers entry: slot is its 0-based index into slots_, and why is an
// optional reason shown after the entry's number.
struct Entry {
  std::size_t slot = 0;
  LuDimm dimmer;
  TextPiece why;
};

using Pieces = std::vector<TextPiece>;

// An active dimmer on the slot's 1-based channel; the dimmer's other fields keep their defaults.
LuDimmer channelDimmer(const ModeSlot& slot, std::string name) {
  LuDimmer dimmer;
  dimmer.active = true;
  dimmer.channel = slot.number;
  dimmer.name = std::move(name);
  return dimmer;
}

// An undefined channel has no capabilities; the static empty list lets callers iterate without a
// null check.
const std::vector<QxfCapability>& capabilitiesOf(const ModeSlot& slot) {
  static const std::vector<QxfCapability> kNone;
  return slot.channel ? slot.channel->capabilities : kNone;
}

// The first capability passing test, or null, which callers read as "no such range".
const QxfCapability* firstWhere(const std::vector<QxfCapability>& capabilities, bool (*test)(const QxfCapability&)) {
  const auto found = std::find_if(capabilities.begin(), capabilities.end(), test);
  return found == capabilities.end() ? nullptr : &*found;
}

// Code points are kept whole; the limit counts UTF-16 code units.
std::string cutName(const std::string& name) {
  // Only lead bytes are classified: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
  // four, and a four-byte sequence counts as two UTF-16 units. With 31 ASCII letters and then a
  // four-byte character, units reach 33 at i = 31, so the name is cut to the 31 letters.
  std::size_t units = 0;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    units += bytes == 4 ? 2 : 1;
    if (units > kLongestName) return name.substr(0, i);
    i += bytes;
  }
  return name;
}

std::vector<ModeSlot> slotsOf(const QxfDefinition& definition, const QxfMode& mode) {
  std::unordered_map<std::string_view, const QxfChannel*> byName;
  // try_emplace keeps the first channel of a duplicated name.
  for (const QxfChannel& channel : definition.channels) byName.try_emplace(channel.name, &channel);
  // One slot for every number up to the highest listed, so a gap in the mode becomes a slot with
  // no name and no channel.
  std::vector<ModeSlot> slots(mode.channelCount());
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i].number = static_cast<std::int32_t>(i + 1);
  for (const QxfModeChannel& listed : mode.channels) {
    // Numbers ascend and the highest sets channelCount(), so every listed number indexes a slot.
    ModeSlot& slot = slots[listed.number];
    slot.name = listed.channel;
    const auto named = byName.find(listed.channel);
    slot.channel = named == byName.end() ? nullptr : named->second;
    if (slot.channel) slot.role = roleOf(*slot.channel);
  }
  // Head 0 is walked first, so when a later head lists a number, firstHead already says whether
  // head 0 shares it; a shared channel is not a later-head channel.
  std::vector<bool> firstHead(slots.size());
  for (std::size_t head = 0; head < mode.heads.size(); ++head) {
    for (const std::uint32_t number : mode.heads[head]) {
      // Head numbers beyond the mode's footprint are ignored.
      if (number >= slots.size()) continue;
      if (head == 0) firstHead[number] = true;
      ModeSlot& slot = slots[number];
      slot.laterHead = head > 0 && !firstHead[number] && slot.channel && isIntensityOrColour(*slot.channel);
    }
  }
  return slots;
}

// Builds the type channel by channel: a function takes the first channel that can fill it, and
// every channel left over becomes a dimmers entry.
class ModeImport {
 public:
  // lines_ starts with one empty line per slot, filled as each slot is placed or listed.
  explicit ModeImport(std::vector<ModeSlot> slots) : slots_(std::move(slots)), lines_(slots_.size()) {}

  // The order matters. Pairs are chosen first, so a colour or pan channel knows whether it belongs
  // to a complete set. Placing runs in channel order, so a rotation finds the wheel before it.
  // Leftovers are trimmed only once every entry exists.
  QxfImport run(LuDevice device) {
    device_ = std::move(device);
    choosePairs();
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i].laterHead) place(i);
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].laterHead) addEntry(i, {"a head after the first", true});
    fillDimmers();
    return {std::move(device_), report()};
  }

 private:
  // Later-head channels never count, so the mixer and pan/tilt are drawn from the first head's
  // channels.
  std::optional<std::size_t> firstOf(QxfRole role) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].role == role && !slots_[i].laterHead) return i;
    return std::nullopt;
  }

  // The colour mixer and pan/tilt need all their channels; which ones they take is known first.
  void choosePairs() {
    const auto red = firstOf(QxfRole::Red), green = firstOf(QxfRole::Green), blue = firstOf(QxfRole::Blue);
    const auto cyan = firstOf(QxfRole::Cyan), magenta = firstOf(QxfRole::Magenta), yellow = firstOf(QxfRole::Yellow);
    // RGB wins over CMY when both are complete; with neither complete no mixer is made and the
    // colour channels become entries.
    if (red && green && blue)
      mixer_ = {*red, *green, *blue};
    else if (cyan && magenta && yellow)
      mixer_ = {*cyan, *magenta, *yellow};
    const auto pan = firstOf(QxfRole::Pan), tilt = firstOf(QxfRole::Tilt);
    const auto panFine = firstOf(QxfRole::PanFine), tiltFine = firstOf(QxfRole::TiltFine);
    if (pan && tilt) {
      panTilt_ = {*pan, *tilt};
      // Fine channels are used only alongside a complete coarse pair, and only when both fines
      // exist.
      if (panFine && tiltFine) panTiltFine_ = {*panFine, *tiltFine};
    }
  }

  void place(std::size_t i) {
    switch (slots_[i].role) {
      case QxfRole::Dimmer:
        return placeIntensity(i);
      case QxfRole::DimmerFine:
        return addEntry(i, {"a device type's intensity has no 16-bit partner", true});
      case QxfRole::Red:
      case QxfRole::Green:
      case QxfRole::Blue:
      case QxfRole::Cyan:
      case QxfRole::Magenta:
      case QxfRole::Yellow:
        return placeMixerColour(i);
      case QxfRole::Pan:
      case QxfRole::PanFine:
      case QxfRole::Tilt:
      case QxfRole::TiltFine:
        return placePanTilt(i);
      case QxfRole::PanTiltSpeed:
        return placePanTiltControl(i);
      case QxfRole::ColourWheel:
        return placeWheel(i, {{&device_.colour1, "Color 1"}});
      case QxfRole::GoboWheel:
        return placeWheel(i, {{&device_.gobo1, "Gobo 1"}, {&device_.gobo2, "Gobo 2"}});
      case QxfRole::EffectWheel:
        return placeWheel(i, {{&device_.effect1, "Effect 1"}, {&device_.effect2, "Effect 2"}});
      case QxfRole::ColourRotation:
      case QxfRole::GoboRotation:
      case QxfRole::EffectRotation:
        return placeWheelControl(i);
      case QxfRole::Shutter:
        return placeShutter(i);
      case QxfRole::Optic:
        return placeOptic(i);
      case QxfRole::Maintenance:
        return placeMaintenance(i);
      case QxfRole::Other:
        break;
    }
    // Reached for Other and for any role that has no function here; the slot becomes a dimmers
    // entry without a reason.
    addEntry(i, {});
  }

  void placeIntensity(std::size_t i) {
    // Only the first intensity channel drives the type's intensity; later ones become entries that
    // addEntry flags as intensity.
    if (device_.intensity.active) return addEntry(i, {});
    device_.intensity = channelDimmer(slots_[i], slots_[i].name);
    lines_[i] = {{"intensity", true}};
  }

  void placeMixerColour(std::size_t i) {
    const auto at = std::find(mixer_.begin(), mixer_.end(), i);
    // A colour channel outside the chosen trio, such as a second Red, becomes an entry.
    if (!mixer_[0].has_value() || at == mixer_.end()) return addEntry(i, {});
    const bool rgb = slots_[*mixer_[0]].role == QxfRole::Red;
    static constexpr std::array<const char*, 3> kRgb{"Red", "Green", "Blue"}, kCmy{"Cyan", "Magenta", "Yellow"};
    // index is the position in the trio: in a CMY mixer the magenta slot gets index 1, the name
    // "Magenta" and the line kWhat[4].
    const auto index = static_cast<std::size_t>(at - mixer_.begin());
    LuColorMixer& mixer = device_.colour2;
    mixer.active = true;
    mixer.rgb = rgb;
    const std::array<LuDimmer*, 3> colours{&mixer.colour1, &mixer.colour2, &mixer.colour3};
    *colours[index] = channelDimmer(slots_[i], (rgb ? kRgb : kCmy)[index]);
    static constexpr std::array<const char*, 6> kWhat{"colour mixer, red",     "colour mixer, green",
                                                      "colour mixer, blue",    "colour mixer, cyan",
                                                      "colour mixer, magenta", "colour mixer, yellow"};
    lines_[i] = {{kWhat[index + (rgb ? 0 : 3)], true}};
  }

  void placePanTilt(std::size_t i) {
    LuPanTilt& panTilt = device_.panTilt;
    const std::int32_t channel = slots_[i].number;
    // Comparing with an empty optional is false, so without a chosen pair every pan or tilt
    // channel falls through to an entry.
    if (i == panTilt_[0] || i == panTilt_[1]) {
      panTilt.active = true;
      // Eight-bit unless both fine channels were chosen.
      panTilt.eightBit = !panTiltFine_[0].has_value();
      (i == panTilt_[0] ? panTilt.panCoarse : panTilt.tiltCoarse) = channel;
      lines_[i] = {{i == panTilt_[0] ? "pan" : "tilt", true}};
    } else if (i == panTiltFine_[0] || i == panTiltFine_[1]) {
      (i == panTiltFine_[0] ? panTilt.panFine : panTilt.tiltFine) = channel;
      lines_[i] = {{i == panTiltFine_[0] ? "pan fine (16-bit)" : "tilt fine (16-bit)", true}};
    } else {
      addEntry(i, {});
    }
  }

  void placePanTiltControl(std::size_t i) {
    LuPanTilt& panTilt = device_.panTilt;
    // A speed channel needs a chosen pan/tilt pair; at most two are taken, as Controller 1 and
    // then Controller 2.
    if (!panTilt_[0]) return addEntry(i, {});
    if (!panTilt.control1.active) {
      panTilt.control1 = channelDimmer(slots_[i], slots_[i].name);
      lines_[i] = {{"Controller 1 - Pan/Tilt", true}};
    } else if (!panTilt.control2.active) {
      panTilt.control2 = channelDimmer(slots_[i], slots_[i].name);
      lines_[i] = {{"Controller 2 - Pan/Tilt", true}};
    } else {
      addEntry(i, {});
    }
  }

  struct Wheel {
    LuGobo* gobo;
    const char* page;
  };

  void placeWheel(std::size_t i, std::initializer_list<Wheel> wheels) {
    // Takes the first listed wheel whose wheel channel is still free; a third gobo wheel channel
    // finds none and becomes an entry.
    const auto free = std::find_if(wheels.begin(), wheels.end(), [](const Wheel& w) { return !w.gobo->wheel.active; });
    if (free == wheels.end()) return addEntry(i, {});
    LuGobo& gobo = *free->gobo;
    gobo.wheel = channelDimmer(slots_[i], slots_[i].name);
    std::size_t leftOut = 0;
    for (const QxfCapability& capability : capabilitiesOf(slots_[i])) {
      // Rotation ranges do not become slots; capabilities beyond the wheel's capacity are counted
      // for the note instead.
      if (rotates(capability)) continue;
      if (gobo.slots.size() == LuGobo::maxSlots) {
        ++leftOut;
        continue;
      }
      // Each slot's value is the middle of its range, so 10-19 gives 14; only the colour wheel
      // gets pictures.
      gobo.slots.push_back({capability.name, pictureOf(capability, &gobo == &device_.colour1), capability.middle()});
    }
    // stable_sort puts the slots in DMX order and keeps file order among equal values.
    std::stable_sort(gobo.slots.begin(), gobo.slots.end(),
                     [](const LuIcon& a, const LuIcon& b) { return a.value < b.value; });
    lines_[i] = {{free->page, true}, {", ", false}, {"slots:", true}, {" " + std::to_string(gobo.slots.size()), false}};
    if (leftOut > 0)
      notes_.push_back({{free->page, true},
                        {": " + std::to_string(leftOut) + " ", false},
                        {"capabilities left out (a wheel holds 24 slots)", true}});
    // Remembered per kind, so a later rotation channel attaches to this wheel.
    lastWheel_[kindOf(slots_[i].role)] = *free;
  }

  static Bytes pictureOf(const QxfCapability& capability, bool colourWheel) {
    if (!colourWheel || !capability.colour) return {};
    // An unsplit colour is passed as both halves.
    return colourPicture(*capability.colour, capability.colour2.value_or(*capability.colour));
  }

  static std::size_t kindOf(QxfRole role) {
    switch (role) {
      case QxfRole::ColourWheel:
      case QxfRole::ColourRotation:
        return 0;
      case QxfRole::GoboWheel:
      case QxfRole::GoboRotation:
        return 1;
      default:
        return 2;
    }
  }

  // A rotation drives the last wheel of its kind before it.
  void placeWheelControl(std::size_t i) {
    const std::optional<Wheel>& wheel = lastWheel_[kindOf(slots_[i].role)];
    // A rotation with no wheel of its kind earlier in channel order, or whose wheel already has
    // two controllers, becomes an entry.
    if (!wheel) return addEntry(i, {});
    LuGobo& gobo = *wheel->gobo;
    LuDimmer* control = !gobo.control1.active ? &gobo.control1 : !gobo.control2.active ? &gobo.control2 : nullptr;
    if (!control) return addEntry(i, {});
    *control = channelDimmer(slots_[i], slots_[i].name);
    lines_[i] = {
        {wheel->page, true}, {", ", false}, {control == &gobo.control1 ? "Controller 1" : "Controller 2", true}};
  }

  void placeShutter(std::size_t i) {
    const std::vector<QxfCapability>& capabilities = capabilitiesOf(slots_[i]);
    const QxfCapability* open = firstWhere(capabilities, opensShutter);
    const QxfCapability* closed = firstWhere(capabilities, closesShutter);
    Pieces line;
    // The shutter is set only once, and only from a channel with both an open and a closed range;
    // open 0-7 and closed 8-15 store 3 and 11.
    if (!device_.shutter.active && open && closed) {
      device_.shutter = {true, slots_[i].number, open->middle(), closed->middle()};
      line = {{"shutter", true}, {" (", false},
              {"open", true},    {" " + std::to_string(open->middle()) + ", ", false},
              {"closed", true},  {" " + std::to_string(closed->middle()) + ")", false}};
    }
    // The same channel may supply both shutter and strobe, and both go into one line.
    if (!device_.strobe.active) placeStrobe(i, capabilities, open, line);
    if (line.empty()) return addEntry(i, {});
    lines_[i] = std::move(line);
  }

  // A channel preset for strobing says so without capabilities: the whole range strobes.
  void placeStrobe(std::size_t i, const std::vector<QxfCapability>& capabilities, const QxfCapability* open,
                   Pieces& line) {
    // channel is non-null here, since a slot gets the Shutter role only when its channel is
    // defined.
    const std::string& preset = slots_[i].channel->preset;
    const QxfCapability* strobe = firstWhere(capabilities, strobes);
    // With neither a strobe range nor a strobe preset, nothing is placed.
    if (!strobe && !preset.starts_with("ShutterStrobe")) return;
    LuDimmer dimmer = channelDimmer(slots_[i], slots_[i].name);
    if (strobe) {
      dimmer.min = strobe->min;
      dimmer.max = strobe->max;
      dimmer.invert = strobesFastToSlow(*strobe);
    } else {
      // Without a strobe range, the dimmer keeps channelDimmer's range and only the preset's
      // suffix sets the direction.
      dimmer.invert = preset.ends_with("FastSlow");
    }
    const auto steady = std::find_if(capabilities.begin(), capabilities.end(),
                                     [](const QxfCapability& capability) { return !strobes(capability); });
    // Off is the middle of the open range, else the middle of the first non-strobing range, else
    // 0.
    dimmer.offValue = open ? open->middle() : steady != capabilities.end() ? steady->middle() : 0;
    device_.strobe = dimmer;
    if (!line.empty()) line.push_back({"; ", false});
    line.insert(line.end(), {{"strobe", true},
                             {" " + std::to_string(dimmer.min) + "-" + std::to_string(dimmer.max) + ", ", false},
                             {"off", true},
                             {" " + std::to_string(dimmer.offValue), false}});
  }

  void placeOptic(std::size_t i) {
    LuOptic& optic = device_.optic;
    const std::array<std::pair<LuDimmer*, const char*>, 4> optics{{{&optic.optic1, "Optic 1"},
                                                                   {&optic.optic2, "Optic 2"},
                                                                   {&optic.optic3, "Optic 3"},
                                                                   {&optic.optic4, "Optic 4"}}};
    // The first of the four optic slots not yet active; a fifth optic channel becomes an entry.
    const auto free = std::find_if(optics.begin(), optics.end(), [](const auto& o) { return !o.first->active; });
    if (free == optics.end()) return addEntry(i, {});
    *free->first = channelDimmer(slots_[i], slots_[i].name);
    lines_[i] = {{free->second, true}};
  }

  void placeMaintenance(std::size_t i) {
    const std::vector<QxfCapability>& capabilities = capabilitiesOf(slots_[i]);
    Pieces line;
    // Each value is the middle of the first matching range, and one channel may fill several of
    // them, giving a line such as "lamp on 5, reset 250".
    const auto fixedValue = [&](LuChValue& values, bool (*test)(const QxfCapability&), const char* what) {
      const QxfCapability* capability = firstWhere(capabilities, test);
      if (!capability) return;
      values.active = true;
      values.set(slots_[i].number, capability->middle());
      if (!line.empty()) line.push_back({", ", false});
      line.insert(line.end(), {{what, true}, {" " + std::to_string(capability->middle()), false}});
    };
    fixedValue(device_.lampOn, switchesLampOn, "lamp on");
    fixedValue(device_.lampOff, switchesLampOff, "lamp off");
    fixedValue(device_.reset, resets, "reset");
    if (line.empty()) return addEntry(i, {});
    lines_[i] = std::move(line);
  }

  void addEntry(std::size_t i, TextPiece why) {
    const ModeSlot& slot = slots_[i];
    Entry entry{i, {}, std::move(why)};
    static_cast<LuDimmer&>(entry.dimmer) =
        channelDimmer(slot, slot.name.empty() ? "Channel " + std::to_string(slot.number) : slot.name);
    entry.dimmer.intensity = slot.role == QxfRole::Dimmer;
    // An undefined channel's reason replaces any reason the caller passed.
    if (!slot.channel && slot.name.empty()) entry.why = {"the mode names no channel here", true};
    if (!slot.channel && !slot.name.empty()) entry.why = {"not defined in the file", true};
    entries_.push_back(std::move(entry));
  }

  // The list holds 32 entries. When more channels are left, the last entry takes the mode's
  // highest channel, so the type still occupies the whole mode.
  void fillDimmers() {
    // Entries keep the order they were added in: placed slots in channel order, then later-head
    // slots.
    std::vector<Entry> kept(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min(entries_.size(), LuDimmers::maxEntries)));
    const std::size_t highest = slots_.size() - 1;
    const auto last =
        std::find_if(entries_.begin(), entries_.end(), [highest](const Entry& e) { return e.slot == highest; });
    // With a 32-entry list and 40 entries, where the 40th belongs to the highest channel, that
    // entry replaces the last kept one; the replaced entry and the 33rd-39th get no entry.
    if (last != entries_.end() &&
        std::none_of(kept.begin(), kept.end(), [highest](const Entry& e) { return e.slot == highest; }))
      kept.back() = *last;
    std::string missing;
    for (const Entry& entry : entries_) {
      const bool isKept =
          std::any_of(kept.begin(), kept.end(), [&entry](const Entry& e) { return e.slot == entry.slot; });
      if (isKept) continue;
      lines_[entry.slot] = {{"no entry: the dimmers list is full", true}};
      missing += (missing.empty() ? " " : ", ") + std::to_string(slots_[entry.slot].number);
    }
    for (const Entry& entry : kept) {
      device_.dimmers.add(entry.dimmer);
      // The entry's number is the list's size right after it is added.
      lines_[entry.slot] = {{"dimmers entry", true}, {" " + std::to_string(device_.dimmers.entries.size()), false}};
      if (!entry.why.text.empty())
        lines_[entry.slot].insert(lines_[entry.slot].end(), {{" (", false}, entry.why, {")", false}});
    }
    if (!missing.empty())
      notes_.push_back({{"Channels without a dimmers entry (the list holds 32):", true}, {missing, false}});
  }

  std::vector<UserMessage> report() const {
    std::vector<UserMessage> report;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const ModeSlot& slot = slots_[i];
      Pieces line{
          {"Channel", true},
          {" " + std::to_string(slot.number) + (slot.name.empty() ? "" : " \"" + slot.name + "\"") + ": ", false}};
      line.insert(line.end(), lines_[i].begin(), lines_[i].end());
      report.push_back({MessageKind::Plain, std::move(line), ButtonOk});
    }
    // Notes follow all the channel lines.
    for (const Pieces& note : notes_) report.push_back({MessageKind::Plain, note, ButtonOk});
    return report;
  }

  std::vector<ModeSlot> slots_;
  std::vector<Pieces> lines_;
  std::vector<Pieces> notes_;
  std::vector<Entry> entries_;
  LuDevice device_;
  // Slot indexes chosen by choosePairs; empty when no complete set exists.
  std::array<std::optional<std::size_t>, 3> mixer_;
  std::array<std::optional<std::size_t>, 2> panTilt_;
  std::array<std::optional<std::size_t>, 2> panTiltFine_;
  // The last wheel placed for each kind, indexed by kindOf.
  std::array<std::optional<Wheel>, 3> lastWheel_;
};

// A file name need not be UTF-8; the type's texts must be.
LuDevice namedDevice(const QxfDefinition& definition, const QxfMode& mode, std::string_view fileName) {
  const std::string sourceName = validUtf8(fileName);
  std::string fullName = definition.manufacturer;
  // A space goes only between two non-empty parts; with neither part, the file name names the
  // type.
  if (!fullName.empty() && !definition.model.empty()) fullName += ' ';
  fullName += definition.model;
  LuDevice device;
  device.name = cutName(fullName.empty() ? sourceName : fullName);
  if (!fullName.empty()) device.description.push_back(fullName);
  // One channel takes the singular, as in "Mode: Basic (1 channel)".
  device.description.insert(device.description.end(),
                            {"Mode: " + mode.name + " (" + std::to_string(mode.channelCount()) +
                                 (mode.channelCount() == 1 ? " channel)" : " channels)"),
                             "Imported from " + sourceName});
  return device;
}

UserMessage refusal(TextPiece reason, const QxfMode& mode) {
  return {MessageKind::Error, {std::move(reason), {" \"" + mode.name + "\"", false}}, ButtonOk};
}

}  // namespace

std::size_t largestQxfMode(const QxfDefinition& definition) {
  const auto largest =
      std::max_element(definition.modes.begin(), definition.modes.end(),
                       [](const QxfMode& a, const QxfMode& b) { return a.channelCount() < b.channelCount(); });
  return static_cast<std::size_t>(largest - definition.modes.begin());
}

std::optional<std::size_t> findQxfMode(const QxfDefinition& definition, std::string_view name) {
  const auto found = std::find_if(definition.modes.begin(), definition.modes.end(),
                                  [name](const QxfMode& mode) { return mode.name == name; });
  if (found == definition.modes.end()) return std::nullopt;
  return static_cast<std::size_t>(found - definition.modes.begin());
}

Expected<QxfImport> importQxfMode(const QxfDefinition& definition, std::size_t mode, std::string_view sourceName) {
  // at() throws std::out_of_range for an index past the last mode.
  const QxfMode& chosen = definition.modes.at(mode);
  if (chosen.channelCount() == 0) return Failure(refusal({"The mode has no channels:", true}, chosen));
  if (chosen.channelCount() > static_cast<std::size_t>(kLastChannel)) {
    UserMessage message = refusal({"A device type addresses at most 256 channels; this mode has more:", true}, chosen);
    message.pieces.push_back({" (" + std::to_string(chosen.channelCount()) + ")", false});
    return Failure(std::move(message));
  }
  // A fresh ModeImport is built and run once for each import.
  return ModeImport(slotsOf(definition, chosen)).run(namedDevice(definition, chosen, sourceName));
}
