#pragma once

#include <filesystem>

#include "cli/PrivateFolder.h"
#include "common/Expected.h"

// A project archive unpacked into a private temporary folder, removed with the object.
class ArchiveFolder {
 public:
  // Fails when the folder cannot be made or the archiver fails.
  static Expected<ArchiveFolder> Unpack(const std::filesystem::path& archive);

  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  explicit ArchiveFolder(PrivateFolder folder) : folder_(std::move(folder)) {}

  PrivateFolder folder_;
};
