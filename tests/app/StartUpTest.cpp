/*
 * Tests RunStartUp, which builds the path table from the executable's location, loads the user's
 * language, takes an instance lock and runs the main window through the given callbacks. The
 * fixture lays out an installed program under prefix and points the config and temp variables at a
 * temporary folder. It records every message or error shown, and puts both variables back
 * afterwards.
 */
#include "app/StartUp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "AppFiles.h"
#include "app/InstanceLock.h"
#include "app/Vars.h"
#include "common/Language.h"
#include "support/TestFiles.h"

namespace {

// An installed program with a Polish language file, and a user who chose it.
class StartUpTest : public testing::Test {
 protected:
  StartUpTest() {
    std::filesystem::create_directories(share / "lang");
    std::filesystem::create_directories(dir / "prefix" / "bin");
    writeText(share / "lang" / "polski", "Page 1|Strona 1\n");
    std::filesystem::create_directories(dir / "config" / "KORVANE");
    writeText(dir / "config" / "KORVANE" / "LUMETRA.ini", "[LUMETRA]\nLang=polski\n");
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("TMPDIR", dir.path().c_str(), 1);
    windows.showMessage = [this](const UserMessage& message) { shown.push_back(message.sourceText()); };
    windows.showError = [this](const std::exception& error) { shown.push_back(error.what()); };
    windows.runMainWindow = [this] {
      ++mainWindows;
      // failMainWindow makes the main window throw, to check how start-up reports the error.
      if (failMainWindow) throw std::runtime_error("no library");
    };
  }

  ~StartUpTest() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  int start() { return RunStartUp(dir / "prefix" / "bin" / "lumetra", dir / "lock", windows); }

  static std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }

  // Member initializers run before the constructor body, so the original values are captured
  // before setenv replaces them.
  const std::vector<std::pair<const char*, std::optional<std::string>>> saved = {
      {"XDG_CONFIG_HOME", variable("XDG_CONFIG_HOME")}, {"TMPDIR", variable("TMPDIR")}};
  TempDir dir;
  std::filesystem::path share = dir / "prefix" / "share" / "lumetra";
  StartUpWindows windows;
  std::vector<std::string> shown;
  int mainWindows = 0;
  bool failMainWindow = false;
};

TEST_F(StartUpTest, TheFirstInstanceBuildsThePathsLoadsTheLanguageAndRunsTheMainWindow) {
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(mainWindows, 1);
  EXPECT_TRUE(shown.empty());
  // apppath is the share folder under the same prefix as bin, and temp is TMPDIR with a trailing
  // slash.
  EXPECT_EQ(GetVar("apppath"), share.string());
  EXPECT_EQ(GetVar("temp"), dir.path().string() + "/");
  // The Lang setting chose polski, so that file was loaded from the share folder's lang directory.
  EXPECT_EQ(Translate("Page 1"), "Strona 1");
}

TEST_F(StartUpTest, ASecondInstanceOnlySaysSo) {
  // Holding the lock for the whole test makes start-up see another instance.
  const auto first = InstanceLock::Acquire(dir / "lock");
  ASSERT_TRUE(first);
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(mainWindows, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"Another Lumetra already working."});
}

TEST_F(StartUpTest, AnErrorInTheMainWindowIsShownAndTheExitCodeIsZero) {
  failMainWindow = true;
  EXPECT_EQ(start(), 0);
  // The exception text is shown through showError.
  EXPECT_EQ(shown, std::vector<std::string>{"no library"});
}

}  // namespace
