#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

std::filesystem::path InstanceLock::DefaultPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return std::filesystem::path(runtime) / "lumetra.lock";
  return "/tmp/lumetra-" + std::to_string(getuid()) + ".lock";
}

// A lock file that cannot be opened at all cannot tell of another instance; starting is then
// the safer choice than refusing the user's only one.
std::optional<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (fd.valid() && flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return std::nullopt;
  return InstanceLock(std::move(fd));
}
