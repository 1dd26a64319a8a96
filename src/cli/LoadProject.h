#pragma once

#include <filesystem>

#include "app/ProjectLoad.h"
#include "common/Expected.h"

// A project folder, or a .qv archive unpacked for the load and removed afterwards, loaded as the
// program opens a project; leaves the shared generator speed at 1.0, as opening a project does.
// Fails when the path is neither, or when a reader rejected one of its files.
Expected<ProjectData> loadProject(const std::filesystem::path& path);
