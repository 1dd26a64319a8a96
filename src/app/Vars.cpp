/*
 * Builds the named path table from the program, temp and documents folders plus a seed, and keeps
 * one process-wide copy that GetVar searches by name. The working project folder is the temp
 * folder plus a number from 0 to 999999 drawn from the seed; the project file names are built
 * inside it, while the two _orig names point into the program folder. SetVars replaces the table
 * as a whole, and GetVar walks the pairs in order.
 */
#include "app/Vars.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "app/ProjectFolder.h"

namespace {

// A function-local static is built on first use, whatever order other statics start in.
PathTable& table() {
  static PathTable paths;
  return paths;
}

std::string withSlash(std::string path) {
  // Only a missing slash is added, so "/tmp" and "/tmp/" both give "/tmp/".
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string in(const std::string& folder, const char* file) { return folder + "/" + file; }

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

PathTable BuildPathTable(const PathInputs& inputs) {
  std::string app = inputs.programFolder.string();
  while (app.size() > 1 && app.back() == '/') app.pop_back();
  const std::string temp = withSlash(inputs.tempFolder.string());
  std::mt19937_64 random(inputs.seed);
  // No trailing slash here: "/tmp/" with a draw of 4217 gives "/tmp/4217", and in() adds the
  // separator for each file.
  const std::string project = temp + std::to_string(std::uniform_int_distribution<int>(0, 999999)(random));
  return {
      {"apppath", app},
      {"lang_path", app + "/lang/"},
      {"upd_path", app + "/Update files/"},
      {"qv_fixtures", app + "/QV DEVICES/"},
      {"temp", temp},
      {"dokumenty", withSlash(inputs.documentsFolder.string()) + "LUMETRA 4/"},
      {"project_path", project},
      {"lib_file_name", in(project, ProjectFolder::kLibrary)},
      {"club_file_name", in(project, ProjectFolder::kClub)},
      {"seq_file_name", in(project, ProjectFolder::kSequences)},
      {"cue_file_name", in(project, ProjectFolder::kCues)},
      {"gen_file_name", in(project, ProjectFolder::kGenerators)},
      {"panel_file_name", in(project, ProjectFolder::kPanel)},
      {"ini_file_name", in(project, ProjectFolder::kConfig)},
      {"groups_file_name", in(project, ProjectFolder::kGroups)},
      {"lib_orig_file_name", in(app, ProjectFolder::kLibrary)},
      {"gen_orig_file_name", in(app, ProjectFolder::kGenerators)},
  };
}

PathInputs PathInputsFromEnvironment(std::filesystem::path programFolder) {
  const std::string tmp = environment("TMPDIR");
  std::string documents = environment("XDG_DOCUMENTS_DIR");
  // Used when XDG_DOCUMENTS_DIR is unset or empty; with HOME unset too this is "/Documents".
  if (documents.empty()) documents = environment("HOME") + "/Documents";
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::error_code error;
  // With an error, absolute returns an empty path.
  const std::filesystem::path temp = std::filesystem::absolute(tmp.empty() ? "/tmp" : tmp, error);
  return {std::move(programFolder), temp, documents,
          static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())};
}

std::filesystem::path FindProgramFolder(const std::filesystem::path& executable) {
  std::error_code error;
  // E.g. /usr/bin/lumetra gives /usr/share/lumetra; only an existing folder counts.
  const auto installed = executable.parent_path().parent_path() / "share" / "lumetra";
  if (std::filesystem::is_directory(installed, error)) return installed;
  return LUMETRA_BUILD_DATA_DIR;
}

void SetVars(PathTable paths) { table() = std::move(paths); }

const std::string& GetVar(std::string_view key) {
  // A static empty string, so a miss still returns a reference that stays valid; on a repeated
  // name the first pair wins.
  static const std::string none;
  for (const auto& [name, path] : table())
    if (name == key) return path;
  return none;
}
