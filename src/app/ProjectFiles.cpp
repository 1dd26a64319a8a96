/*
 * Runs the main window's project file commands. An external archiver packs the working folder into
 * archives and unpacks archives into it; the model then reloads the folder. Saving first has the
 * model write its files and then archives the whole folder. Opening extracts into a staging folder
 * before the working folder changes. Autosave keeps a backup archive in the temp folder, which the
 * first activation offers to restore.
 */
#include "app/ProjectFiles.h"

#include "app/ArchiveCommands.h"
#include "app/RunCommand.h"
#include "app/Vars.h"
#include "common/FileMessages.h"

namespace fs = std::filesystem;

namespace {

// The loose files Import copies from beside a library file; names missing there are skipped.
constexpr std::array kProjectFiles = {"library.qv7", "club.qv7",  "sequences.qv7", "cues.qv7",
                                      "generators.qv7", "panel.qv7", "qv7.cnf",       "groups.qv7"};

UserMessage archiverError(const char* text, int exitCode) {
  return {MessageKind::Error, {{text, true}, {std::to_string(exitCode), false}}, ButtonOk};
}

const UserMessage kRestoreQuestion{
    MessageKind::Confirmation,
    {{"Abnormal program termination detected, do you want to restore previous settings?", true}},
    ButtonYes | ButtonNo};

void append(std::vector<UserMessage>& to, std::vector<UserMessage> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

fs::path projectFolder() { return GetVar("project_path"); }

// Files of one folder moved over another's, replacing those of the same name.
bool moveFilesOver(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  for (const auto& entry : fs::directory_iterator(from, error)) {
    fs::rename(entry.path(), to / entry.path().filename(), error);
    // The first failed move stops the loop; the files moved so far stay moved.
    if (error) return false;
  }
  return !error;
}

}  // namespace

fs::path ProjectFiles::BackupArchive() { return GetVar("temp") + "backup_lumetra.qv"; }

std::vector<UserMessage> ProjectFiles::Save() {
  std::vector<UserMessage> messages;
  // Without a file name, nothing is saved and no message comes back.
  if (!projectFileName_.empty()) writeArchive(projectFileName_, messages);
  return messages;
}

std::vector<UserMessage> ProjectFiles::SaveAs(const fs::path& archive) {
  std::vector<UserMessage> messages;
  if (writeArchive(archive, messages)) projectFileName_ = archive.string();
  return messages;
}

// The archiver works on a copy beside the archive, which replaces it only once complete: a
// failing or interrupted archiver leaves the previous archive as it was.
bool ProjectFiles::writeArchive(const fs::path& archive, std::vector<UserMessage>& messages) {
  append(messages, model_.SaveProjectFiles());
  // For example, "show.qv" gives ".show.qv.saving" in the same folder; a leftover from an earlier
  // run is removed first.
  const fs::path pending = archive.parent_path() / ("." + archive.filename().string() + ".saving");
  std::error_code error;
  fs::remove(pending, error);
  // An existing archive is copied, so the archiver starts from its contents.
  if (fs::exists(archive, error)) fs::copy_file(archive, pending, error);
  if (error) {
    messages.push_back(cannotSaveFile(archive));
    return false;
  }
  int exitCode = 0;
  // A failure to run and a nonzero exit both report the exit code and remove the copy.
  if (!RunCommand(AddToArchive(pending, projectFolder().string()), true, exitCode) || exitCode != 0) {
    fs::remove(pending, error);
    messages.push_back(archiverError("Save error.\nError nr ", exitCode));
    return false;
  }
  // Only this rename replaces the archive; if it fails, the copy is removed and the old archive
  // stays.
  fs::rename(pending, archive, error);
  if (!error) return true;
  fs::remove(pending, error);
  messages.push_back(cannotSaveFile(archive));
  return false;
}

std::vector<UserMessage> ProjectFiles::Open(const fs::path& archive) { return openArchive(archive, true); }

std::vector<UserMessage> ProjectFiles::OpenFile(const fs::path& archive) { return openArchive(archive, false); }

std::vector<UserMessage> ProjectFiles::OpenRecent(std::size_t index) {
  if (index >= recent_.size()) return {};
  // The path is copied because addRecent, reached through OpenFile, reorders recent_, which would
  // leave a reference into it dangling.
  const std::string archive = recent_[index];
  return OpenFile(archive);
}

std::vector<UserMessage> ProjectFiles::openArchive(const fs::path& archive, bool replaceFolder) {
  int exitCode = 0;
  // On failure, the project file name, the model and the recent list stay as they were.
  if (!extractInto(archive, replaceFolder, exitCode)) return {archiverError("Open error.\nError nr ", exitCode)};
  projectFileName_ = archive.string();
  std::vector<UserMessage> messages = reload();
  addRecent(archive.string());
  return messages;
}

// The archive goes into a folder of its own first, so a failed extraction leaves the working
// folder as it was, with the project the model still holds.
bool ProjectFiles::extractInto(const fs::path& archive, bool replaceFolder, int& exitCode) const {
  const fs::path project = projectFolder();
  const fs::path staging = project.string() + ".open";
  std::error_code error;
  fs::remove_all(staging, error);
  fs::create_directories(staging, error);
  const bool extracted = RunCommand(ExtractArchive(archive, staging), true, exitCode) && exitCode == 0;
  // Open swaps the staged folder in whole, so files that are not in the archive vanish; the other
  // callers merge it over the working folder.
  if (extracted && replaceFolder) {
    fs::remove_all(project, error);
    fs::rename(staging, project, error);
    return !error;
  }
  const bool moved = extracted && moveFilesOver(staging, project);
  fs::remove_all(staging, error);
  return moved;
}

std::vector<UserMessage> ProjectFiles::New() {
  projectFileName_.clear();
  std::error_code error;
  fs::remove_all(projectFolder(), error);
  // The folder is removed before preparing; if preparing fails, the model still holds the old
  // project without reloading.
  if (auto prepared = model_.PrepareProjectFolder(); !prepared) return {prepared.error()};
  return reload();
}

std::vector<UserMessage> ProjectFiles::Import(const fs::path& libraryFile) {
  std::error_code error;
  fs::remove_all(projectFolder(), error);
  if (auto prepared = model_.PrepareProjectFolder(); !prepared) return {prepared.error()};
  std::vector<UserMessage> messages;
  for (const char* name : kProjectFiles) {
    const fs::path from = libraryFile.parent_path() / name;
    if (!fs::exists(from, error)) continue;
    // Each file overwrites the default that the preparation copied; a failed copy adds a message
    // and the remaining files still copy.
    fs::copy_file(from, projectFolder() / name, fs::copy_options::overwrite_existing, error);
    if (error) messages.push_back(cannotReadFile(from));
  }
  append(messages, reload());
  // The name is cleared after reload, so the next Save leaves the window to ask for a name.
  projectFileName_.clear();
  return messages;
}

std::optional<std::chrono::milliseconds> ProjectFiles::AutosaveInterval() const {
  const int minutes = model_.settings.ReadSettingInt("autosave", 0);
  if (minutes <= 0) return std::nullopt;
  return std::chrono::minutes(minutes);
}

// Shows nothing but a backup that cannot be replaced.
std::vector<UserMessage> ProjectFiles::Autosave() {
  model_.SaveProjectFiles();
  std::error_code error;
  // The old backup goes first; if it cannot be removed, the autosave stops before the archiver
  // runs. The archiver's exit code is not checked.
  fs::remove(BackupArchive(), error);
  if (error) return {cannotSaveFile(BackupArchive())};
  int ignored = 0;
  RunCommand(AddToBackup(GetVar("temp"), projectFolder().string()), false, ignored);
  return {};
}

std::vector<UserMessage> ProjectFiles::FirstActivation(const std::vector<std::string>& arguments, const Ask& ask) {
  loadRecent();
  std::error_code error;
  // The restore question comes only when a backup exists, and a restore takes the place of opening
  // a command-line file.
  if (fs::exists(BackupArchive(), error) && ask(kRestoreQuestion) == MessageResult::Yes) {
    int exitCode = 0;
    // A failed restore shows nothing and does not fall back to the command-line file.
    return extractInto(BackupArchive(), false, exitCode) ? reload() : std::vector<UserMessage>{};
  }
  if (!arguments.empty() && fs::is_regular_file(arguments.front(), error)) return OpenFile(arguments.front());
  return {};
}

void ProjectFiles::RemoveWorkingFiles() const {
  std::error_code error;
  fs::remove_all(projectFolder(), error);
  fs::remove(BackupArchive(), error);
}

std::vector<UserMessage> ProjectFiles::reload() { return model_.ReloadProject(); }

void ProjectFiles::loadRecent() {
  recent_.clear();
  for (std::size_t i = 0; i < kRecentCount; ++i) {
    std::string path = model_.settings.ReadSettingString("Recent" + std::to_string(i), "");
    // The first empty entry ends the list, and at most kRecentCount entries are read.
    if (path.empty()) break;
    recent_.push_back(std::move(path));
  }
}

void ProjectFiles::addRecent(const std::string& path) {
  // A path already listed moves to the end; otherwise a full list drops its oldest entry first.
  // For example, a,b,c,d,e plus f gives b,c,d,e,f, and a,b,c plus a gives b,c,a.
  const auto same = std::ranges::find(recent_, path);
  if (same != recent_.end()) {
    recent_.erase(same);
  } else if (recent_.size() == kRecentCount) {
    recent_.erase(recent_.begin());
  }
  recent_.push_back(path);
  // Written oldest first, from Recent0 upward, which is the layout loadRecent reads.
  for (std::size_t i = 0; i < recent_.size(); ++i)
    model_.settings.WriteSettingString("Recent" + std::to_string(i), recent_[i]);
}
