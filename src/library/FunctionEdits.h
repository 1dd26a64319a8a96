#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/UserMessage.h"
#include "library/Chvalue.h"
#include "library/Colormix.h"
#include "library/Dimmer.h"
#include "library/Dimmers.h"
#include "library/Gobo.h"
#include "library/Pantilt.h"

// The device editor's bindings: each one edits one channel function of the type under edit and
// applies the editor's rules, so a page only passes on what was typed or clicked. A setter
// returning bool tells whether the input was taken; out-of-range input is ignored unless a
// message comes back, after which the page refills its grid from the function.

class LuEditChValue {
 public:
  explicit LuEditChValue(LuChValue& target) : target_(target) {}

  bool active() const { return target_.active; }
  void setActive(bool active) { target_.active = active; }
  // The grid and its buttons are usable only while the list is active.
  bool enabled() const { return target_.active; }
  // What the channel chooser offers: channels 1-256 not yet in the list, ascending.
  std::vector<int> offeredChannels() const;
  // Adds the channel with value 0; returns its row.
  std::optional<std::size_t> add(int channel);
  void removeRow(std::size_t row);
  std::optional<UserMessage> setValueText(std::size_t row, std::string_view text);

 private:
  LuChValue& target_;
};

class LuShutterEdit {
 public:
  explicit LuShutterEdit(LuShutter& target) : target_(target) {}

  void setActive(bool active) { target_.active = active; }
  bool setChannelText(std::string_view text);
  bool setOnText(std::string_view text);
  bool setOffText(std::string_view text);

 private:
  LuShutter& target_;
};

class LuDimmerEdit {
 public:
  explicit LuDimmerEdit(LuDimmer& target) : target_(target) {}

  // Whether the dimmer's own check box may be used; the owning page decides.
  bool checkBoxEnabled = true;

  bool editsEnabled() const { return target_.active && checkBoxEnabled; }
  void setActive(bool active) { target_.active = active; }
  void setInvert(bool invert) { target_.invert = invert; }
  void setName(std::string_view name) { target_.name = name; }
  bool setChannelText(std::string_view text);
  bool setMinText(std::string_view text);
  bool setMaxText(std::string_view text);

 protected:
  LuDimmer& target_;
};

class LuStrobeEdit : public LuDimmerEdit {
 public:
  using LuDimmerEdit::LuDimmerEdit;

  bool setOffText(std::string_view text);
};

class LuDimmersEdit {
 public:
  explicit LuDimmersEdit(LuDimmers& target) : target_(target) {}

  // Adds an entry on the channel after the current row's; returns the new row, or nothing
  // when the list is full.
  std::optional<std::size_t> add(std::optional<std::size_t> currentRow);
  void removeRow(std::size_t row) { target_.removeAt(row); }
  void setName(std::size_t row, std::string_view name);
  std::optional<UserMessage> setChannelText(std::size_t row, std::string_view text);
  std::optional<UserMessage> setMinText(std::size_t row, std::string_view text);
  std::optional<UserMessage> setMaxText(std::size_t row, std::string_view text);
  void toggleIntensity(std::size_t row);

 private:
  LuDimmers& target_;
};

class LuPanTiltEdit {
 public:
  explicit LuPanTiltEdit(LuPanTilt& target) : control1(target.control1), control2(target.control2), target_(target) {}

  LuDimmerEdit control1;
  LuDimmerEdit control2;

  void setActive(bool active) { target_.active = active; }
  void setEightBit(bool eightBit) { target_.eightBit = eightBit; }
  bool fineEnabled() const { return !target_.eightBit; }
  bool setPanCoarseText(std::string_view text);
  bool setPanFineText(std::string_view text);
  bool setTiltCoarseText(std::string_view text);
  bool setTiltFineText(std::string_view text);

 private:
  LuPanTilt& target_;
};

class LuGoboEdit {
 public:
  explicit LuGoboEdit(LuGobo& target)
      : wheel(target.wheel), control1(target.control1), control2(target.control2), target_(target) {}

  LuDimmerEdit wheel;
  LuDimmerEdit control1;
  LuDimmerEdit control2;

  // A slot's name is its picture file's name without the extension.
  static std::string slotName(const std::filesystem::path& pictureFile) { return pictureFile.stem().string(); }

  bool canAdd() const { return target_.slots.size() < LuGobo::maxSlots; }
  // Appends a slot with value 0 while the wheel has fewer than 24; returns its row.
  std::optional<std::size_t> addSlot(std::string name, Bytes picture);
  void changeSlot(std::size_t row, std::string name, Bytes picture);
  void removeSlot(std::size_t row);
  std::optional<UserMessage> setValueText(std::size_t row, std::string_view text);
  // Leaving the page orders the slots by value, equal values keeping their order.
  void leavePage();

 private:
  LuGobo& target_;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

class LuColorMixerEdit {
 public:
  explicit LuColorMixerEdit(LuColorMixer& target)
      : colour1(target.colour1), colour2(target.colour2), colour3(target.colour3), target_(target) {}

  LuDimmerEdit colour1;
  LuDimmerEdit colour2;
  LuDimmerEdit colour3;

  void setActive(bool active);
  void setRgb(bool rgb);
  // The three colour channels follow the mixer's active flag and are named after its mode.
  void refresh();
  // The colours of the three rows' captions.
  std::array<Rgb, 3> captionColours() const;

 private:
  LuColorMixer& target_;
};
