#pragma once

#include <cstddef>
#include <cstdint>

#include "library/RecordDescription.h"
#include "library/Stringio.h"

// One cell of the control panel: the cue or sequence it holds (by id) and whether it is lit.
// Sequence buttons also carry their flash and music settings.
struct LuButton {
  static constexpr bool keptIfCut = true;

  bool active = false;
  std::uint8_t flash = 0;
  std::int32_t musicBits = 0;
  std::int32_t id = 0;  // 0: empty

  bool Empty() const { return id == 0; }
  bool IsFlash() const { return flash != 0; }
  void Activate() {
    if (!Empty()) active = true;
  }
  void Clear() { active = false; }
  bool IsActive() const { return active; }
  // How the cell is drawn: lit only while it holds something.
  bool Lit() const { return active && !Empty(); }

  // The stored record: flash, music bits, id.
  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("flash", self.flash);
    visit("musicBits", self.musicBits);
    visit("id", self.id);
  }

  bool operator==(const LuButton&) const = default;

  void Write(OutStream& out) const;
  // A record cut short by the end of the file leaves the button as it was.
  void Read(InStream& in);
};

inline constexpr std::size_t kPanelPages = 10;

struct PressResult {
  bool handled = false;
  std::int32_t id = 0;  // what is now live from the pressed button; 0: nothing

  bool operator==(const PressResult&) const = default;
};

// Lighting is exclusive over a whole set: every page is cleared before the pressed button is
// lit, and pressing the lit button leaves the set dark.
template <class Pages>
PressResult pressExclusive(Pages& pages, LuButton& pressed) {
  if (pressed.Empty()) return {};
  const bool wasLit = pressed.IsActive();
  for (auto& page : pages)
    for (LuButton& button : page) button.Clear();
  if (wasLit) return {true, 0};
  pressed.Activate();
  return {true, pressed.id};
}
