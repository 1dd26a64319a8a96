/*
 * Maps each manual window to its caption and function group, and decides which windows the current
 * selection shows. windowsFor runs windowShown over kAllWindows in order, without regard to
 * whether the user closed a window.
 */
#include "playback/manual/ManualWindows.h"

#include <array>

namespace {

// Fixes the order windowsFor returns.
constexpr std::array kAllWindows{
    ManualWindow::Light,  ManualWindow::Lamp,        ManualWindow::Optic,   ManualWindow::Gobo,    ManualWindow::Colour,
    ManualWindow::Effect, ManualWindow::ColourMixer, ManualWindow::PanTilt, ManualWindow::Dimmers, ManualWindow::Reset};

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
      break;
  }
  // Reset and any value outside the listed cases end here.
  return "Reset";
}

DeviceFunction functionOf(ManualWindow window) {
  switch (window) {
    case ManualWindow::Light:
      return DeviceFunction::Light;
    case ManualWindow::Lamp:
      return DeviceFunction::Lamp;
    case ManualWindow::Optic:
      return DeviceFunction::Optic;
    case ManualWindow::Gobo:
      return DeviceFunction::Gobo;
    case ManualWindow::Colour:
      return DeviceFunction::Color;
    case ManualWindow::Effect:
      return DeviceFunction::Effect;
    case ManualWindow::ColourMixer:
      return DeviceFunction::ColorMixer;
    case ManualWindow::PanTilt:
      return DeviceFunction::PanTilt;
    case ManualWindow::Dimmers:
      return DeviceFunction::Dimmers;
    case ManualWindow::Reset:
      break;
  }
  // Reset and any unlisted value map to the Reset function group.
  return DeviceFunction::Reset;
}

bool windowHasFunctions(ManualWindow window, const LuDevice& type) { return hasFunction(type, functionOf(window)); }

bool windowShown(ManualWindow window, bool closed, const FixtureSelection& selection) {
  if (closed) return false;
  // Reset shows as soon as any typed fixture in the selection has its functions, not only the
  // first.
  if (window == ManualWindow::Reset) {
    for (const auto& fixture : selection)
      if (fixture && fixture->type && windowHasFunctions(window, *fixture->type)) return true;
    return false;
  }
  const LuClubDevice* first = firstFixture(selection);
  // firstFixture returns only fixtures with a type, so first->type is non-null here; an empty or
  // untyped selection hides the window.
  return first && windowHasFunctions(window, *first->type);
}

std::vector<ManualWindow> windowsFor(const FixtureSelection& selection) {
  std::vector<ManualWindow> shown;
  for (const ManualWindow window : kAllWindows)
    if (windowShown(window, false, selection)) shown.push_back(window);
  return shown;
}
