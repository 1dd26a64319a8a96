#pragma once

#include <QAccessible>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <string>

#include "controls/PTrackBar.h"
#include "installation/Club.h"
#include "library/Library.h"
#include "playback/manual/ManualFixtures.h"
#include "playback/manual/ManualSelection.h"
#include "support/GuiTesting.h"

// The demo show's types and fixtures, as the main window loads them.
struct DemoRig {
  DemoRig() {
    const std::filesystem::path folder = LUMETRA_DEMO_FOLDER;
    library.load(folder / "library.qv7");
    club.load(folder / "club.qv7", library.devices);
  }
  // The first fixture whose type's name holds the text ("Spot", "PAR").
  FixtureSelection ofType(const std::string& text) const {
    for (const auto& fixture : club.fixtures)
      if (fixture->type && fixture->type->name.find(text) != std::string::npos) return {fixture};
    return {};
  }

  LuLibrary library;
  LuClub club;
};

// Two heads (richDevice) at 20 and 60: intensity 24/64, shutter 25/65, strobe 26/66, lamp 27/67,
// focus (optic 2) 36/76, dimmer "Aux" 37/77, reset pairs 19/34 and 59/74.
inline FixtureSelection twoHeads() { return {installed(headType(), 20), installed(headType(), 60)}; }

template <class Control>
Control& control(QWidget& window, const char* name) {
  auto* found = window.findChild<Control*>(name);
  if (!found) qFatal("no control %s", name);
  return *found;
}

inline TPTrackBar& bar(QWidget& window, const char* name) { return control<TPTrackBar>(window, name); }
inline QPushButton& button(QWidget& window, const char* name) { return control<QPushButton>(window, name); }
inline void click(QWidget& window, const char* name) { QTest::mouseClick(&button(window, name), Qt::LeftButton); }

// The slider's value as a screen reader sets it.
inline void setByAccessibility(QWidget& window, const char* name, int value) {
  QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(&bar(window, name));
  if (!slider || !slider->valueInterface()) qFatal("%s is no slider", name);
  slider->valueInterface()->setCurrentValue(value);
}
