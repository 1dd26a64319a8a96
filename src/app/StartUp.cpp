/*
 * Runs start-up through the windows' three callbacks: it takes the instance lock, sets the path
 * table and loads the saved language, then either shows the already-running message or runs the
 * main window. Table and language are set even for a second instance. Any std::exception from
 * these steps goes to showError.
 */
#include "app/StartUp.h"

#include "app/InstanceLock.h"
#include "app/LoadLanguage.h"
#include "app/Settings.h"
#include "app/Vars.h"
#include "common/Language.h"

namespace {

const UserMessage kAlreadyRunning{MessageKind::Error, {{"Another Lumetra already working.", true}}, ButtonOk};

}  // namespace

int RunStartUp(const std::filesystem::path& executable, const std::filesystem::path& lockFile,
               const StartUpWindows& windows) {
  try {
    // The lock object lives until RunStartUp returns, past the main window's whole run.
    const auto lock = InstanceLock::Acquire(lockFile);
    SetVars(BuildPathTable(PathInputsFromEnvironment(FindProgramFolder(executable))));
    LoadLanguage(Settings::ForUser().ReadSettingString("Lang", "english"));
    if (!lock) {
      windows.showMessage(kAlreadyRunning);
      return 0;
    }
    windows.runMainWindow();
  } catch (const std::exception& error) {
    windows.showError(error);
  }
  return 0;
}
