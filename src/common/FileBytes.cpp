/*
 * Reads a regular file whole, and writes a file through a fresh temporary sibling that is then
 * renamed over the target. Both paths retry system calls interrupted by signals and hold their
 * descriptors in a UniqueFd.
 */
#include "common/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "common/UniqueFd.h"

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, since retrying it could loop forever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new, exclusively created file beside path; the kernel applies the umask to its mode.
int createTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path;
    // For example "show.qv7" becomes "show.qv7.tmp-4242-0". The atomic counter keeps threads in
    // one process from picking the same name.
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name clash is retried. O_EXCL means an existing file is never opened, and any other
    // error returns -1 at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::optional<Bytes> readFileBytes(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // The buffer is sized from fstat, so a file that grows during the read yields only its first
  // st_size bytes.
  Bytes bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // the file shrank while we read it
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

bool replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary;
  UniqueFd fd(createTemporaryBeside(path, temporary));
  if (fd.get() < 0) return false;
  struct stat old {};
  // With no existing file, stat fails and the new file keeps its umask mode; otherwise the old
  // permission bits are copied. fsync runs before the rename, so the data is on disk when the name
  // switches.
  const bool written = (::stat(path.c_str(), &old) != 0 || ::fchmod(fd.get(), old.st_mode & 07777) == 0) &&
                       writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  // A failed close also fails the save, and the temporary file is removed on every failure path.
  if (fd.close() && written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}
