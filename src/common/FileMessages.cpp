/*
 * Builds the error messages for file failures and turns a failed replaceFile into a Status.
 */
#include "common/FileMessages.h"

#include "common/FileBytes.h"

UserMessage cannotSaveFile(const std::filesystem::path& path) {
  // Only the heading is translated; the path is shown verbatim.
  return {MessageKind::Error, {{"Cannot save the file:\n", true}, {path.string(), false}}, ButtonOk};
}

UserMessage cannotReadFile(const std::filesystem::path& path) {
  return {MessageKind::Error, {{"Cannot read the file:\n", true}, {path.string(), false}}, ButtonOk};
}

Status saveFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (replaceFile(path, bytes)) return {};
  return Failure(cannotSaveFile(path));
}
