/*
 * Checks replaceFile and readFileBytes. Replacing keeps the old file's permissions and leaves no
 * other file behind. A write forced to fail, by a read-only folder or a file size limit inside a
 * child process, keeps the old content. Reading tells a missing path or a folder, which gives no
 * value, from an empty file, which gives empty bytes.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "common/FileBytes.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Counts a folder's entries, to show that replaceFile leaves no temporary file next to its target.
std::size_t filesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileBytesTest, ReplacesTheFileAndKeepsItsPermissions) {
  TempDir dir;
  const fs::path file = dir / "club.qv7";
  ASSERT_TRUE(replaceFile(file, Bytes{1, 2, 3}));
  EXPECT_EQ(readFileBytes(file), (Bytes{1, 2, 3}));

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(replaceFile(file, Bytes{4}));
  EXPECT_EQ(readFileBytes(file), (Bytes{4}));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A count of one shows that no temporary file is left in the folder.
  EXPECT_EQ(filesIn(dir.path()), 1u) << "no temporary file is left behind";
}

TEST(FileBytesTest, NothingIsReadFromAMissingFileOrAFolder) {
  TempDir dir;
  EXPECT_FALSE(readFileBytes(dir / "missing"));
  EXPECT_FALSE(readFileBytes(dir.path()));
  writeBytes(dir / "empty", {});
  // An empty file reads as a value holding no bytes, not as a failure.
  EXPECT_EQ(readFileBytes(dir / "empty"), Bytes{});
}

TEST(FileBytesTest, AReadOnlyFolderFailsAndKeepsThePreviousFile) {
  TempDir dir;
  const fs::path folder = dir / "project";
  fs::create_directory(folder);
  writeBytes(folder / "library.qv7", {7, 7, 7});
  // The outer folder is opened to all so the unprivileged child can reach the read-only project
  // folder.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  // Runs in a child so the privilege drop does not reach the test process. The child returns 0
  // when replaceFile reports failure and 1 when it succeeds.
  const int status = runInChild([&] {
    // Root writes anywhere; as an ordinary user the folder's permissions apply.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
    return replaceFile(folder / "library.qv7", Bytes{1, 2, 3}) ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readFileBytes(folder / "library.qv7"), (Bytes{7, 7, 7}));
  EXPECT_EQ(filesIn(folder), 1u);
}

TEST(FileBytesTest, AFullDiskFailsAndKeepsThePreviousFile) {
  TempDir dir;
  const fs::path file = dir / "sequences.qv7";
  writeBytes(file, {5, 5});

  const int status = runInChild([&] {
    // A file size limit makes every write past 1 KiB fail as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    // 64 KiB is far over the 1 KiB limit, so the write fails part way through.
    return replaceFile(file, Bytes(64 * 1024, 1)) ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readFileBytes(file), (Bytes{5, 5}));
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

}  // namespace
