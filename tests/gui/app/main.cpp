#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Suites.h"
#include "app/Vars.h"

namespace {

// Everything the program would touch of the user's goes to a private folder, and no serial port
// of the machine is ever probed.
std::filesystem::path privateHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumetra-gui-main-XXXXXX").string();
  const std::filesystem::path home = ::mkdtemp(pattern.data());
  for (const char* folder : {"config", "runtime", "tmp", "home"}) std::filesystem::create_directories(home / folder);
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  ::setenv("TMPDIR", (home / "tmp").c_str(), 1);
  ::setenv("HOME", (home / "home").c_str(), 1);
  ::setenv("LUMETRA_SERIAL_PORTS", "", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path home = privateHome();
  int failures = 0;
  {
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    SetVars(BuildPathTable(PathInputsFromEnvironment(FindProgramFolder(argv[0]))));
    failures += runMainWindowTests(argc, argv);
    failures += runSettingsFormTests(argc, argv);
    failures += runOutputWindowsTests(argc, argv);
    failures += runLibraryAndClubTests(argc, argv);
    failures += runControlPanelTests(argc, argv);
    // Last: it replaces the path table with a language folder of its own.
    failures += runAboutTests(argc, argv);
  }
  std::filesystem::remove_all(home);
  return failures == 0 ? 0 : 1;
}
