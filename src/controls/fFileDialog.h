#pragma once

#include <QFileDialog>
#include <filesystem>
#include <optional>

#include "library/LibraryCommands.h"

// Shows Qt's own dialog for a model's file request, so a test can answer it; the request's texts
// are translated by the dialog. Nothing when the user cancels.
std::optional<std::filesystem::path> AskFile(QFileDialog& dialog, const FileDialogRequest& request);
