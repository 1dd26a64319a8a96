#pragma once

#include <filesystem>

// A folder only this process uses, under $TMPDIR (or /tmp), removed with the object.
class PrivateFolder {
 public:
  // Throws ProjectError when the folder cannot be made.
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
