#pragma once

#include <filesystem>

#include "cli/PrivateFolder.h"

// A project archive unpacked into a private temporary folder, removed with the object.
class ArchiveFolder {
 public:
  // Throws ProjectError when the folder cannot be made or the archiver fails.
  explicit ArchiveFolder(const std::filesystem::path& archive);

  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  PrivateFolder folder_;
};
