#include "cli/PrivateFolder.h"

#include <cstdlib>
#include <string>

#include "cli/ProjectFolder.h"

namespace {

std::filesystem::path newFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/lumetra-cli-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw ProjectError("cannot make a temporary folder");
  return pattern;
}

}  // namespace

PrivateFolder::PrivateFolder() : path_(newFolder()) {}

PrivateFolder::~PrivateFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}
