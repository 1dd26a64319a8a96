/*
 * Decides which manual-control windows a fixture selection gets, and gives each window its title.
 * windowsFor walks kAllWindows in order through windowShown, which asks windowHasFunctions whether
 * a fixture type has any active function belonging to that window. The Reset window is checked
 * against every fixture in the selection; each other window is checked only against the fixture
 * that firstFixture returns.
 */
#include "playback/ManualWindows.h"

#include <array>

namespace {

// This order sets the order of the list windowsFor returns.
constexpr std::array kAllWindows{
    ManualWindow::Light,  ManualWindow::Lamp,        ManualWindow::Optic,   ManualWindow::Gobo,    ManualWindow::Colour,
    ManualWindow::Effect, ManualWindow::ColourMixer, ManualWindow::PanTilt, ManualWindow::Dimmers, ManualWindow::Reset};

// The optic window counts as needed when any one of the four optic functions is active.
bool anyOptic(const LuOptic& optic) {
  return optic.optic1.active || optic.optic2.active || optic.optic3.active || optic.optic4.active;
}

}  // namespace

const char* windowTitle(ManualWindow window) {
  switch (window) {
    case ManualWindow::Light:
      return "Light";
    case ManualWindow::Lamp:
      return "Lamp";
    case ManualWindow::Optic:
      return "Optic";
    case ManualWindow::Gobo:
      return "Gobo";
    case ManualWindow::Colour:
      return "Color";
    case ManualWindow::Effect:
      return "Effect";
    case ManualWindow::ColourMixer:
      return "Color mixer";
    case ManualWindow::PanTilt:
      return "Pan/Tilt";
    case ManualWindow::Dimmers:
      return "Dimmers";
    case ManualWindow::Reset:
      // Reset, and any value not listed above, fall through to the "Reset" title.
      break;
  }
  return "Reset";
}

bool windowHasFunctions(ManualWindow window, const LuDevice& type) {
  switch (window) {
    case ManualWindow::Light:
      return type.shutter.active || type.intensity.active || type.strobe.active;
    case ManualWindow::Lamp:
      return type.lampOn.active || type.lampOff.active;
    case ManualWindow::Optic:
      return anyOptic(type.optic);
    case ManualWindow::Gobo:
      return type.gobo1.wheel.active || type.gobo2.wheel.active;
    case ManualWindow::Colour:
      return type.colour1.wheel.active;
    case ManualWindow::Effect:
      return type.effect1.wheel.active || type.effect2.wheel.active;
    case ManualWindow::ColourMixer:
      return type.colour2.active;
    case ManualWindow::PanTilt:
      return type.panTilt.active;
    case ManualWindow::Dimmers:
      // Dimmers count when the type has at least one dimmer entry, whatever its state.
      return !type.dimmers.entries.empty();
    case ManualWindow::Reset:
      // Reset, and any unlisted value, are judged by the reset function.
      break;
  }
  return type.reset.active;
}

bool windowShown(ManualWindow window, bool closed, const FixtureSelection& selection) {
  // A window the user closed is never shown, whatever the selection supports.
  if (closed) return false;
  if (window == ManualWindow::Reset) {
    for (const auto& fixture : selection)
      if (fixture && fixture->type && windowHasFunctions(window, *fixture->type)) return true;
    return false;
  }
  const LuClubDevice* first = firstFixture(selection);
  // An empty selection, or one where firstFixture finds nothing, shows no window.
  return first && windowHasFunctions(window, *first->type);
}

std::vector<ManualWindow> windowsFor(const FixtureSelection& selection) {
  std::vector<ManualWindow> shown;
  for (const ManualWindow window : kAllWindows)
    if (windowShown(window, false, selection)) shown.push_back(window);
  return shown;
}
