/*
 * Implements the preset list commands on a LuGenList held by reference. It offers row-checked
 * load, rename and remove, importing a file's first preset, and exporting one preset as its own
 * generators file. Errors come back as Status or Expected values carrying a UserMessage for the
 * window to show.
 */
#include "playback/manual/PresetList.h"

#include "common/FileBytes.h"
#include "common/FileMessages.h"
#include "common/FormatError.h"

namespace {

constexpr const char* kPresetFilter = "generator (*.qvg)|*.qvg";

// A preset name may hold anything; as a proposed file name it must not leave the dialog's folder.
std::string safeFileName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Path separators, ':' and control bytes become '_', so "a/b:c" turns into "a_b_c".
    safe += (c == '/' || c == '\\' || c == ':' || byte < 0x20) ? '_' : c;
  }
  // A name made only of dots, such as "..", proposes no name at all.
  if (safe.find_first_not_of('.') == std::string::npos) return {};
  return safe;
}

}  // namespace

std::optional<std::size_t> LuPresetList::load(std::size_t row) const {
  if (row >= presets_.Count()) return std::nullopt;
  return row;
}

void LuPresetList::rename(std::size_t row, const std::string& name) {
  if (row < presets_.Count()) presets_.presets[row].name = name;
}

UserMessage LuPresetList::askRemove() {
  return {MessageKind::Confirmation, {{"Do you really want to remove generator?", true}}, ButtonYes | ButtonNo};
}

Status LuPresetList::answerRemove(std::size_t row, MessageResult answer, const std::filesystem::path& generatorsFile) {
  // Any answer but Yes, or a row past the list, returns a default Status with the list and file
  // untouched.
  if (answer != MessageResult::Yes || row >= presets_.Count()) return {};
  // The preset is removed before saving, so a failed save still leaves it gone from the list.
  presets_.RemoveAt(row);
  return presets_.SaveGenerators(generatorsFile);
}

FileDialogRequest LuPresetList::importDialog() { return {"", kPresetFilter, "qvg", "", {}}; }

Expected<std::optional<std::size_t>> LuPresetList::importFrom(const std::filesystem::path& path) {
  const auto bytes = readFileBytes(path);
  if (!bytes) return Failure(cannotReadFile(path));
  try {
    const auto read = LuGenList::FromBytes(*bytes);
    if (!read) return Failure(cannotReadFile(path));
    if (read->Count() == 0) return std::nullopt;
    // Only the first preset is taken; any further ones in the file are not added.
    presets_.Add(read->At(0));
    return presets_.Count() - 1;
  } catch (const UnsupportedFormat& error) {
    return Failure(UserMessage{MessageKind::Error, {{error.what(), true}}, ButtonOk});
  }
}

std::optional<FileDialogRequest> LuPresetList::exportDialog(std::size_t row) const {
  if (row >= presets_.Count()) return std::nullopt;
  return FileDialogRequest{"", kPresetFilter, "qvg", safeFileName(presets_.At(row).name), {}};
}

Status LuPresetList::exportTo(std::size_t row, const std::filesystem::path& path) const {
  if (row >= presets_.Count()) return {};
  LuGenList single;
  single.Add(presets_.At(row));
  return single.SaveGenerators(path);
}
