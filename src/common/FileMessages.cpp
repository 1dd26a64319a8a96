#include "common/FileMessages.h"

UserMessage cannotSaveFile(const std::filesystem::path& path) {
  return {MessageKind::Error, {{"Cannot save the file:\n", true}, {path.string(), false}}, ButtonOk};
}

UserMessage cannotReadFile(const std::filesystem::path& path) {
  return {MessageKind::Error, {{"Cannot read the file:\n", true}, {path.string(), false}}, ButtonOk};
}
