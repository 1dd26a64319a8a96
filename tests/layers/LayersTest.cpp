// The layering of src/: model files include only their own layer and the ones below it (the
// build's layer views say which), and no folder reaches back to one that reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/RunCommand.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = LUMETRA_SOURCE_TREE;
const fs::path kViews = LUMETRA_LAYER_VIEWS;

struct SourceFile {
  fs::path path;
  std::string folder;  // relative to src/, e.g. "playback/engine"
  bool window = false;
};

bool isWindowName(const fs::path& file) { return std::regex_match(file.filename().string(), std::regex("fr?[A-Z].*")); }

// Windows are named f* and fr*; the desktop program's entry, which includes Qt, counts with them.
bool isWindow(const fs::path& file) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("#include <Q")) return true;
  return isWindowName(file);
}

// Every header and source of the layered folders; lumetra-cli stands above them all.
std::vector<SourceFile> sourceFiles() {
  std::vector<SourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".h" && path.extension() != ".cpp") continue;
    const std::string folder = fs::relative(path.parent_path(), kSource).string();
    if (folder == "cli") continue;
    files.push_back({path, folder, isWindow(path) || folder == "controls"});
  }
  return files;
}

std::vector<std::string> includesOf(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_search(line, match, include)) found.push_back(match[1]);
  }
  return found;
}

fs::path viewOf(const std::string& folder) {
  std::string layer = folder;
  std::replace(layer.begin(), layer.end(), '/', '_');
  return kViews / layer;
}

// A node of the folder graph: a folder's model files, or its windows.
std::string nodeOf(const std::string& include) {
  const fs::path path(include);
  const std::string node = path.parent_path().string();
  return isWindowName(path) || node == "controls" ? node + " (windows)" : node;
}

TEST(LayersTest, ModelFilesIncludeOnlyWhatTheirLayerSees) {
  std::vector<std::string> upward;
  for (const SourceFile& file : sourceFiles()) {
    if (file.window) continue;
    ASSERT_TRUE(fs::is_directory(viewOf(file.folder))) << "no layer view for " << file.folder;
    for (const std::string& include : includesOf(file.path))
      if (!fs::exists(file.path.parent_path() / include) && !fs::exists(viewOf(file.folder) / include))
        upward.push_back(fs::relative(file.path, kSource).string() + " includes " + include);
  }
  EXPECT_EQ(upward, std::vector<std::string>{});
}

TEST(LayersTest, NoFolderIncludesOneThatIncludesIt) {
  std::map<std::string, std::set<std::string>> edges;
  for (const SourceFile& file : sourceFiles()) {
    const std::string from = file.window ? file.folder + " (windows)" : file.folder;
    for (const std::string& include : includesOf(file.path))
      if (fs::exists(kSource / include) && nodeOf(include) != from) edges[from].insert(nodeOf(include));
  }
  // Depth-first search; a node met again while still on the path closes a cycle.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> cycle;
  const std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    for (const std::string& next : edges[node]) {
      if (!cycle.empty()) break;
      if (state[next] == 1) {
        cycle.assign(std::find(path.begin(), path.end(), next), path.end());
        cycle.push_back(next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, targets] : edges)
    if (state[node] == 0 && cycle.empty()) visit(node);
  EXPECT_EQ(cycle, std::vector<std::string>{});
}

// The rule holds in the compiler, not only in this scan: a layer's view lacks the layers above.
TEST(LayersTest, AnIncludeFromAboveDoesNotCompileInALayer) {
  TempDir dir;
  const auto compiles = [&](const std::string& include) {
    const fs::path probe = dir / "probe.cpp";
    std::ofstream(probe) << "#include \"" << include << "\"\n";
    int status = -1;
    EXPECT_TRUE(RunCommand({LUMETRA_CXX, "-std=c++20", "-fsyntax-only", "-I", viewOf("playback/engine").string(),
                            probe.string()},
                           true, status));
    return status == 0;
  };
  EXPECT_TRUE(compiles("playback/engine/Cue.h"));
  EXPECT_FALSE(compiles("live/Panel.h"));
  EXPECT_FALSE(compiles("playback/manual/ManualLight.h"));
}

}  // namespace
