/*
 * Installs the build tree once per suite with cmake --install into a temporary prefix, then checks
 * the result. The checks cover programs in bin, data and language files identical to the build
 * tree's, the command-line program rendering the demo from an unrelated folder, the desktop entry
 * and MIME type passing the system tools, gzip manual pages and PNG icons of the listed sizes.
 * Every external program goes through runIn, which forks and execs directly and captures stdout
 * and stderr in one file. Optional parts follow the build-time flags, and tests skip when a flag
 * or a tool is missing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Vars.h"
#include "common/FileBytes.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Build-time switches saying which optional parts the install should contain.
constexpr bool kInstallsGui = LUMETRA_INSTALLS_GUI;
constexpr bool kInstallsDemo = LUMETRA_INSTALLS_DEMO;
constexpr bool kInstallsIcons = LUMETRA_INSTALLS_ICONS;

struct ProgramRun {
  // Stays -1 unless the child exited normally, so a crash or a signal shows as a failure.
  int status = -1;
  std::string out;
};

std::string contentOf(const fs::path& file) {
  // A missing file yields an empty string, which the find checks then report as absent text.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program started in folder, never through a shell; its output and errors read together.
ProgramRun runIn(const fs::path& folder, std::vector<std::string> args) {
  // Output goes to a file that is read after waitpid, so the parent never has to drain a pipe
  // while the child runs; args is taken by value, so the pointers in argv stay valid up to execv.
  const TempDir captured;
  const std::string output = (captured / "output").string();
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // In the child, 126 means the output file or the folder could not be used and 127 means execv
    // returned; both reach the parent as the exit status.
    if (fd < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = contentOf(output);
  return run;
}

// Both files are there and hold the same bytes.
::testing::AssertionResult sameBytes(const fs::path& installed, const fs::path& original) {
  const auto copy = readFileBytes(installed);
  const auto source = readFileBytes(original);
  if (!copy) return ::testing::AssertionFailure() << installed << " is missing";
  if (!source) return ::testing::AssertionFailure() << original << " is missing";
  if (*copy != *source) return ::testing::AssertionFailure() << installed << " differs from " << original;
  return ::testing::AssertionSuccess();
}

std::optional<fs::path> onPath(const std::string& tool) {
  // Without PATH the search uses /usr/bin:/bin; the first folder holding an executable of that
  // name wins.
  std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (::access((fs::path(folder) / tool).c_str(), X_OK) == 0) return fs::path(folder) / tool;
  return std::nullopt;
}

std::string valueOf(const PathTable& table, const std::string& key) {
  // The first entry with the key wins; an absent key gives an empty path, which sameBytes then
  // reports as missing.
  for (const auto& [name, path] : table)
    if (name == key) return path;
  return {};
}

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& file) {
  // A PNG starts with an 8-byte signature and the IHDR chunk's length and type, so the big-endian
  // width sits at byte 16 and the height at byte 20; a file shorter than 24 bytes gives 0 by 0.
  // For example, bytes 00 00 01 00 at 16 read as width 256.
  const auto bytes = readFileBytes(file);
  if (!bytes || bytes->size() < 24) return {0, 0};
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | (*bytes)[i];
    return static_cast<int>(value);
  };
  return {word(16), word(20)};
}

// One install into a private prefix for the whole suite, as a package or a user would make it.
class InstalledTreeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The result is stored, not asserted, so each test's SetUp can fail and show the install
    // output; cmake runs with the prefix as its working folder.
    prefix_ = std::make_unique<TempDir>();
    install_ = runIn(prefix_->path(), {LUMETRA_CMAKE, "--install", LUMETRA_BUILD_TREE, "--prefix", prefix().string()});
  }
  static void TearDownTestSuite() { prefix_.reset(); }

  void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.out; }

  static fs::path prefix() { return prefix_->path(); }
  static fs::path share() { return prefix() / "share"; }

 private:
  // Shared by all tests of the suite; TearDownTestSuite removes the temporary prefix.
  static inline std::unique_ptr<TempDir> prefix_;
  static inline ProgramRun install_;
};

TEST_F(InstalledTreeTest, TheProgramsAreInTheBinFolder) {
  std::vector<std::string> programs = {"lumetra-cli", "lumetra-module-sim"};
  if (kInstallsGui) programs.emplace_back("lumetra");
  for (const std::string& program : programs)
    EXPECT_EQ(::access((prefix() / "bin" / program).c_str(), X_OK), 0) << program;
}

// The program folder is found beside the installed program, not in the build tree, and holds
// every file the path table names there and every language.
TEST_F(InstalledTreeTest, TheProgramFindsItsFolderAndEveryFileInIt) {
  const fs::path folder = FindProgramFolder(prefix() / "bin" / "lumetra");
  ASSERT_EQ(folder, share() / "lumetra");
  const PathTable paths = BuildPathTable({folder, prefix(), prefix(), 0});
  const fs::path built = fs::path(LUMETRA_BUILD_TREE) / "data";
  EXPECT_TRUE(sameBytes(valueOf(paths, "lib_orig_file_name"), built / "library.qv7"));
  EXPECT_TRUE(sameBytes(valueOf(paths, "gen_orig_file_name"), built / "generators.qv7"));
  std::size_t languages = 0;
  for (const auto& source : fs::directory_iterator(LUMETRA_LANGUAGE_FILES)) {
    EXPECT_TRUE(sameBytes(fs::path(valueOf(paths, "lang_path")) / source.path().filename(), source.path()));
    ++languages;
  }
  EXPECT_GE(languages, 2u);
  if (kInstallsDemo) {
    EXPECT_TRUE(fs::is_regular_file(folder / "demo.qv"));
  }
}

TEST_F(InstalledTreeTest, TheInstalledCommandLineRendersTheDemoFromAnyFolder) {
  if (!kInstallsDemo) GTEST_SKIP() << "built without 7z: no demo show";
  const TempDir elsewhere;
  const ProgramRun render = runIn(elsewhere.path(), {(prefix() / "bin" / "lumetra-cli").string(), "render",
                                              (share() / "lumetra" / "demo.qv").string(), "--cue", "1", "--ticks", "3"});
  ASSERT_EQ(render.status, 0) << render.out;
  // One line of 1024 values per tick.
  EXPECT_EQ(std::count(render.out.begin(), render.out.end(), '\n'), 3) << render.out;
  // Three ticks of 1024 comma-separated values give three newlines and 3 × 1023 commas.
  EXPECT_EQ(std::count(render.out.begin(), render.out.end(), ','), 3 * 1023);
  // Rendering must leave nothing in the folder it was started from.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(InstalledTreeTest, TheDesktopEntryOpensProjectFilesOfItsOwnType) {
  if (!kInstallsGui) GTEST_SKIP() << "built without the desktop program";
  const fs::path entry = share() / "applications" / "lumetra.desktop";
  const std::string text = contentOf(entry);
  for (const char* line : {"Exec=lumetra %f\n", "Icon=lumetra\n", "MimeType=application/x-lumetra-project;\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  const auto validate = onPath("desktop-file-validate");
  const auto xmllint = onPath("xmllint");
  const auto mimeDatabase = onPath("update-mime-database");
  // The format checks need all three tools; without them, only the text checks above have run.
  if (!validate || !xmllint || !mimeDatabase) GTEST_SKIP() << "scripts/setup installs the desktop and XML tools";
  const ProgramRun validated = runIn(prefix(), {validate->string(), entry.string()});
  EXPECT_EQ(validated.status, 0) << validated.out;
  // Empty output means the validator printed no warnings either.
  EXPECT_EQ(validated.out, "");

  const fs::path types = share() / "mime" / "packages" / "lumetra.xml";
  const ProgramRun wellFormed = runIn(prefix(), {xmllint->string(), "--noout", types.string()});
  EXPECT_EQ(wellFormed.status, 0) << wellFormed.out;
  // The desktop's own database, built from the file, maps the glob to the type.
  const TempDir database;
  // Builds a private database from a copy of the installed file, so the system MIME database is
  // not touched.
  fs::create_directories(database / "packages");
  fs::copy_file(types, database / "packages" / "lumetra.xml");
  const ProgramRun updated = runIn(prefix(), {mimeDatabase->string(), database.path().string()});
  ASSERT_EQ(updated.status, 0) << updated.out;
  EXPECT_NE(contentOf(database / "globs2").find("application/x-lumetra-project:*.qv\n"), std::string::npos);
}

TEST_F(InstalledTreeTest, IconsAtTheUsualSizesAndManualPages) {
  std::vector<std::string> pages = {"lumetra-cli.1.gz"};
  if (kInstallsGui) pages.emplace_back("lumetra.1.gz");
  for (const std::string& page : pages) {
    const auto bytes = readFileBytes(share() / "man" / "man1" / page);
    ASSERT_TRUE(bytes && bytes->size() > 2) << page;
    // Each page must start with the gzip magic bytes 1F 8B.
    EXPECT_EQ(((*bytes)[0] << 8) | (*bytes)[1], 0x1F8B) << page;
  }
  if (!kInstallsGui) return;
  const fs::path hicolor = share() / "icons" / "hicolor";
  EXPECT_TRUE(fs::is_regular_file(hicolor / "scalable" / "apps" / "lumetra.svg"));
  // The scalable icon is checked before this skip; bitmap sizes need rsvg-convert at build time.
  if (!kInstallsIcons) GTEST_SKIP() << "built without rsvg-convert: no bitmap icons";
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(pngSize(hicolor / folder / "apps" / "lumetra.png"), std::pair(size, size)) << folder;
  }
}

}  // namespace
