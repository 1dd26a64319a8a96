/*
 * Turns each library-window command into calls on the shared LuLibrary, addressing types by row,
 * and returns what the window must show as messages, dialog requests or results. Removal runs
 * askRemove then answerRemove, export runs exportDialog then exportTo, and an imported or edited
 * type ends in addConfirmed. Installed fixtures are seen only through the fixturesOfType_
 * callback.
 */
#include "library/LibraryCommands.h"

#include <algorithm>
#include <cctype>

#include "common/FileMessages.h"

namespace {

constexpr const char* kDeviceFilter = "device DMX|*.dev";
constexpr const char* kImportFilter =
    "device DMX or fixture definition|*.dev;*.qxf|device DMX|*.dev|fixture definition QLC+|*.qxf";

}  // namespace

LuDevice LuLibraryCommands::newDevice(std::string translatedName) {
  LuDevice device;
  device.name = std::move(translatedName);
  return device;
}

std::optional<LuDevice> LuLibraryCommands::copyOf(std::size_t index) const {
  const auto device = library_.at(index);
  if (!device) return std::nullopt;
  return *device;
}

std::optional<UserMessage> LuLibraryCommands::refuseOnOk(const LuDevice& edited) {
  // A channelCount of 0 gets the error; 1 or more lets the editor close.
  if (edited.channelCount() >= 1) return std::nullopt;
  return UserMessage{MessageKind::Error, {{"Device is empty!!!\nno function defined.", true}}, ButtonOk};
}

std::size_t LuLibraryCommands::addConfirmed(const LuDevice& edited) {
  library_.add(edited);
  // The last row: after adding to a library of two types, row 2.
  return library_.count() - 1;
}

void LuLibraryCommands::propertiesConfirmed(std::size_t index, const LuDevice& edited) {
  const auto device = library_.at(index);
  if (!device) return;
  // The object is changed in place so fixtures sharing it see the edit; the id is put back after
  // assign so edited cannot change it.
  const std::int32_t id = device->id;
  device->assign(edited);
  device->id = id;
}

RemoveQuestion LuLibraryCommands::askRemove(std::size_t index) const {
  const auto device = library_.at(index);
  // A missing row skips this check and gets the confirmation with removable false.
  if (device && fixturesOfType_(device->id) > 0) {
    return {{MessageKind::Warning,
             {{"Nie można skasować urządzenia zainstalowanego w klubie !!!\n", true},
              {"To remove device from library, delete all\ndevices of this type from the club", true}},
             ButtonOk},
            false};
  }
  return {{MessageKind::Confirmation, {{"Do you really want to remove device?", true}}, ButtonOk | ButtonCancel},
          device != nullptr};
}

void LuLibraryCommands::answerRemove(std::size_t index, MessageResult answer) {
  // Removability is asked again at answer time, so a fixture installed while the question was open
  // still blocks removal.
  if (answer == MessageResult::Ok && askRemove(index).removable) library_.removeAt(index);
}

std::optional<FileDialogRequest> LuLibraryCommands::exportDialog(std::size_t index) const {
  const auto device = library_.at(index);
  if (!device) return std::nullopt;
  return FileDialogRequest{"Export device", kDeviceFilter, "dev", device->name, {}};
}

Status LuLibraryCommands::exportTo(std::size_t index, const std::filesystem::path& path) const {
  return library_.exportType(index, path);
}

FileDialogRequest LuLibraryCommands::importDialog(const std::filesystem::path& fixturesFolder) {
  return {"", kImportFilter, "dev", "", fixturesFolder};
}

bool LuLibraryCommands::isFixtureDefinition(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // Lowered so ".QXF" counts too; a path with no extension gives "" and is read as ".dev".
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".qxf";
}

Expected<LuDevice> LuLibraryCommands::importFrom(const std::filesystem::path& path) {
  std::optional<LuDevice> device = LuLibrary::importType(path);
  if (!device) return Failure(cannotReadFile(path));
  return *std::move(device);
}

Status LuLibraryCommands::close(LuLibrary& library, const std::filesystem::path& libraryFile) {
  // Sorted first so the file stores the types in name order.
  library.sortByName();
  return library.save(libraryFile);
}
