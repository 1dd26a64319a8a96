/*
 * Checks that BuildPathTable turns an application folder, a temp folder, a documents folder and a
 * seed into named paths in a fixed order, and that SetVars then makes them readable through
 * GetVar. The second test shows that the working folder's number depends only on the seed.
 */
#include "app/Vars.h"

#include <gtest/gtest.h>

namespace {

TEST(VarsTest, TheTableIsBuiltInOrderAroundOneWorkingFolder) {
  // The fourth field is the seed; the application path ends in a slash and the temp path has a
  // space and no trailing slash.
  const PathTable table = BuildPathTable({"/opt/lumetra/", "/tmp/my temp", "/home/ann/Documents", 42});
  std::vector<std::string> keys;
  for (const auto& [key, path] : table) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"apppath", "lang_path", "upd_path", "qv_fixtures", "temp", "dokumenty",
                                            "project_path", "lib_file_name", "club_file_name", "seq_file_name",
                                            "cue_file_name", "gen_file_name", "panel_file_name", "ini_file_name",
                                            "groups_file_name", "lib_orig_file_name", "gen_orig_file_name"}));
  SetVars(table);
  // "apppath" loses its trailing slash, while the folders built from it, such as lang_path, end in
  // one.
  EXPECT_EQ(GetVar("apppath"), "/opt/lumetra");
  EXPECT_EQ(GetVar("lang_path"), "/opt/lumetra/lang/");
  EXPECT_EQ(GetVar("temp"), "/tmp/my temp/");
  EXPECT_EQ(GetVar("dokumenty"), "/home/ann/Documents/LUMETRA 4/");
  const std::string project = GetVar("project_path");
  ASSERT_TRUE(project.starts_with("/tmp/my temp/"));
  // 13 is the length of "/tmp/my temp/", so number is what follows it: one to six digits.
  const std::string number = project.substr(13);
  EXPECT_TRUE(!number.empty() && number.size() <= 6 && number.find_first_not_of("0123456789") == std::string::npos);
  EXPECT_EQ(GetVar("ini_file_name"), project + "/qv7.cnf");
  EXPECT_EQ(GetVar("gen_orig_file_name"), "/opt/lumetra/generators.qv7");
  // An unknown key reads as an empty string.
  EXPECT_EQ(GetVar("nothing"), "");
}

TEST(VarsTest, TheWorkingFolderNumberFollowsTheSeed) {
  // Index 6 is project_path in the order checked above.
  const auto projectOf = [](std::uint64_t seed) { return BuildPathTable({"/a", "/t/", "/d", seed})[6].second; };
  EXPECT_EQ(projectOf(7), projectOf(7));
  EXPECT_NE(projectOf(7), projectOf(8));
}

}  // namespace
