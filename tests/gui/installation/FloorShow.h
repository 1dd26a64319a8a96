#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>

#include "app/ProjectConfig.h"
#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Library.h"

// A BMP of a filled shape, as a fixture type's picture.
Bytes bitmapPicture(Qt::GlobalColor colour);
// Fixture types and the club installed from them.
struct FloorRig {
  LuLibrary library;
  LuClub club;
};

// Types A (id 1) and B (id 2) with pictures; fixtures A at 1, B at 7, A at 13 side by side on
// page 0 and A at 19 on page 1.
FloorRig floorRig();
// Two pages, big icons.
ProjectConfig floorConfig();

// The demo show the build makes, as the main window loads it.
struct DemoShow {
  DemoShow();

  FloorRig rig;
  LuStoredGroups groups;
  ProjectConfig config;
};

