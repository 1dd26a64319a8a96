#pragma once

#include <QPushButton>
#include <functional>

#include "playback/manual/ManualHoldButton.h"

// A button that acts while it is held down: pressing sets the list's values on the selected
// fixtures, releasing (or the window hiding first) hands exactly those channels back. A click
// through the accessibility bridge presses and releases at once.
class THoldButton : public QPushButton {
  Q_OBJECT

 public:
  THoldButton(LuDmxSpace& space, ValueListFunction list, std::function<const FixtureSelection&()> selection,
              QWidget* parent);

  void releaseHeld();

 private:
  LuHoldButton hold_;
};
