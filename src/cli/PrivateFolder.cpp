/*
 * Makes a uniquely named temporary folder and deletes it, with everything in it, when the owning
 * object is destroyed.
 */
#include "cli/PrivateFolder.h"

#include <cstdlib>
#include <string>
#include <utility>

Expected<PrivateFolder> PrivateFolder::Make() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lumetra-cli-XXXXXX";
  // mkdtemp rewrites the trailing XXXXXX in place, so pattern becomes the real path.
  if (mkdtemp(pattern.data()) == nullptr) return Failure("cannot make a temporary folder");
  return PrivateFolder(std::move(pattern));
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}
