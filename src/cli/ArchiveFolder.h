#pragma once

#include <filesystem>

// A project archive unpacked into a private temporary folder, removed with the object.
class ArchiveFolder {
 public:
  // Throws ProjectError when the folder cannot be made or the archiver fails.
  explicit ArchiveFolder(const std::filesystem::path& archive);
  ~ArchiveFolder();
  ArchiveFolder(const ArchiveFolder&) = delete;
  ArchiveFolder& operator=(const ArchiveFolder&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};
