#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "library/Chvalue.h"
#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualSelection.h"

// Picks a fixed value list (lamp on, lamp off, reset) out of a fixture type.
using ValueListFunction = std::function<const LuChValue&(const LuDevice&)>;

ValueListFunction lampOnList();
ValueListFunction lampOffList();
ValueListFunction resetList();

// A button that acts while held: pressing sets the list's values on every selected fixture whose
// list is active, releasing hands exactly those channels back, whatever the selection has become
// in between.
class LuHoldButton {
 public:
  LuHoldButton(LuDmxSpace& space, ValueListFunction list) : space_(space), list_(std::move(list)) {}

  void press(const FixtureSelection& selection);
  void release();
  bool pressed() const { return !heldChannels_.empty(); }

 private:
  LuDmxSpace& space_;
  ValueListFunction list_;
  std::set<std::int32_t> heldChannels_;
};

// Whether any selected fixture's type has the list active: the Lamp and Reset windows show only
// then.
bool anyHasList(const FixtureSelection& selection, const ValueListFunction& list);
