#pragma once

#include <exception>
#include <filesystem>
#include <functional>

#include "common/UserMessage.h"

// What start-up needs from the windows: a message box, the standard display of an escaped
// error, and the main window with its message loop.
struct StartUpWindows {
  std::function<void(const UserMessage&)> showMessage;
  std::function<void(const std::exception&)> showError;
  std::function<void()> runMainWindow;
};

// The process's start: the single-instance lock, the path table and the language, then the main
// window. A second instance only shows its message. Returns the exit code, always 0.
int RunStartUp(const std::filesystem::path& executable, const std::filesystem::path& lockFile,
               const StartUpWindows& windows);
