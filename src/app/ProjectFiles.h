#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ProjectModel.h"
#include "common/UserMessage.h"

// The main window's file commands on the model: each returns what the window is to show, in
// order, empty when all went well. The archive's path is the project file name.
class ProjectFiles {
 public:
  using Ask = std::function<MessageResult(const UserMessage&)>;
  static constexpr std::size_t kRecentCount = 5;

  explicit ProjectFiles(ProjectModel& model) : model_(model) {}

  const std::string& ProjectFileName() const { return projectFileName_; }
  const std::vector<std::string>& Recent() const { return recent_; }

  // With an empty project file name the window asks for one and calls SaveAs instead.
  std::vector<UserMessage> Save();
  std::vector<UserMessage> SaveAs(const std::filesystem::path& archive);
  // The Open command: the working folder holds only what the archive brings.
  std::vector<UserMessage> Open(const std::filesystem::path& archive);
  // A recent entry or a file named on the command line: extracted over the working folder.
  std::vector<UserMessage> OpenFile(const std::filesystem::path& archive);
  std::vector<UserMessage> OpenRecent(std::size_t index);
  std::vector<UserMessage> New();
  // libraryFile is a library.qv7 among the loose files of a project.
  std::vector<UserMessage> Import(const std::filesystem::path& libraryFile);

  // Nothing when autosave is off.
  std::optional<std::chrono::milliseconds> AutosaveInterval() const;
  std::vector<UserMessage> Autosave();
  // Once per run: the recent list, the crash restore, a project on the command line.
  std::vector<UserMessage> FirstActivation(const std::vector<std::string>& arguments, const Ask& ask);
  // When the main window goes: the working folder and the backup archive.
  void RemoveWorkingFiles() const;

  static std::filesystem::path BackupArchive();

 private:
  std::vector<UserMessage> openArchive(const std::filesystem::path& archive, bool replaceFolder);
  bool extractInto(const std::filesystem::path& archive, bool replaceFolder, int& exitCode) const;
  // True when the archive was written.
  bool writeArchive(const std::filesystem::path& archive, std::vector<UserMessage>& messages);
  std::vector<UserMessage> reload();
  void loadRecent();
  void addRecent(const std::string& path);

  ProjectModel& model_;
  std::string projectFileName_;
  std::vector<std::string> recent_;
};
