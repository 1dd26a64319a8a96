#include "playback/manual/frHoldButton.h"

THoldButton::THoldButton(LuDmxSpace& space, ValueListFunction list,
                         std::function<const FixtureSelection&()> selection, QWidget* parent)
    : QPushButton(parent), hold_(space, std::move(list)) {
  connect(this, &QPushButton::pressed, this, [this, selection = std::move(selection)] { hold_.press(selection()); });
  connect(this, &QPushButton::released, this, &THoldButton::releaseHeld);
}

void THoldButton::releaseHeld() {
  if (hold_.pressed()) hold_.release();
}
