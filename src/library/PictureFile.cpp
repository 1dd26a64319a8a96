/*
 * Reads a picture file whole and takes it only when it fits within kMaxPictureBytes and begins as
 * a BMP; otherwise it returns the message for the first check that failed.
 */
#include "library/PictureFile.h"

#include <optional>
#include <system_error>
#include <utility>

#include "common/FileBytes.h"
#include "common/FileMessages.h"

namespace {

// A BMP file header (14 bytes) followed by at least the smallest info header.
constexpr std::size_t kSmallestBmp = 14 + 12;

// The file needs "BM" and room for both headers; a 20-byte file starting "BM" fails.
bool startsAsBmp(const Bytes& bytes) { return bytes.size() >= kSmallestBmp && bytes[0] == 'B' && bytes[1] == 'M'; }

UserMessage pictureTooLarge(const std::filesystem::path& path) {
  return {MessageKind::Error, {{"The picture is larger than 1 MiB:\n", true}, {path.string(), false}}, ButtonOk};
}

}  // namespace

UserMessage notABmpPicture(const std::filesystem::path& path) {
  return {MessageKind::Error, {{"The file is not a BMP picture:\n", true}, {path.string(), false}}, ButtonOk};
}

Expected<Bytes> readPictureFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Failure(cannotReadFile(path));
  // The size is checked before reading so an oversized file is never loaded.
  if (size > kMaxPictureBytes) return Failure(pictureTooLarge(path));
  std::optional<Bytes> bytes = readFileBytes(path);
  if (!bytes) return Failure(cannotReadFile(path));
  // The size is checked again because the file may grow between the two calls.
  if (bytes->size() > kMaxPictureBytes) return Failure(pictureTooLarge(path));
  if (!startsAsBmp(*bytes)) return Failure(notABmpPicture(path));
  return std::move(*bytes);
}
