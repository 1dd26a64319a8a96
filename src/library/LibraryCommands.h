#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/Expected.h"
#include "common/UserMessage.h"
#include "library/Device.h"
#include "library/Library.h"

inline constexpr const char* kNewDeviceName = "New device";

// An open or save dialog as a command wants it; title and filter are translated by the dialog.
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string defaultExtension;
  std::string fileName;
  std::filesystem::path folder;

  bool operator==(const FileDialogRequest&) const = default;
};

struct RemoveQuestion {
  UserMessage message;
  bool removable = false;  // false: the message is the in-use warning and nothing can be removed
};

// The library window's commands. Each click is one call; what the window must show or ask
// comes back as a value.
class LuLibraryCommands {
 public:
  // How many installed fixtures are of the type with this id.
  using FixturesOfType = std::function<std::size_t(std::int32_t typeId)>;

  LuLibraryCommands(LuLibrary& library, FixturesOfType fixturesOfType)
      : library_(library), fixturesOfType_(std::move(fixturesOfType)) {}

  // "New": the type the editor opens on, named with the translation of kNewDeviceName.
  static LuDevice newDevice(std::string translatedName);
  // "New from..." and "Properties": a copy of the selected type for the editor.
  std::optional<LuDevice> copyOf(std::size_t index) const;
  // The editor's OK button: the refusal of a type without any channel, or nothing.
  static std::optional<UserMessage> refuseOnOk(const LuDevice& edited);
  // "New", "New from..." or "Import" confirmed: adds under a new id; returns the row to select.
  std::size_t addConfirmed(const LuDevice& edited);
  // "Properties" confirmed: every installed fixture of the type sees the change at once.
  void propertiesConfirmed(std::size_t index, const LuDevice& edited);

  RemoveQuestion askRemove(std::size_t index) const;
  // Removes the type when it was removable and the answer was OK.
  void answerRemove(std::size_t index, MessageResult answer);

  std::optional<FileDialogRequest> exportDialog(std::size_t index) const;
  Status exportTo(std::size_t index, const std::filesystem::path& path) const;
  // Offers ".dev" files and ".qxf" fixture definitions.
  static FileDialogRequest importDialog(const std::filesystem::path& fixturesFolder);
  // A ".qxf" file is a fixture definition, whose mode the user picks; anything else is read as
  // a ".dev" file.
  static bool isFixtureDefinition(const std::filesystem::path& path);
  // The type for the editor, or the error to show.
  static Expected<LuDevice> importFrom(const std::filesystem::path& path);

  // Closing the window: sorts by name and saves. The caller then rebuilds the floor icons and
  // the intensity channels.
  static Status close(LuLibrary& library, const std::filesystem::path& libraryFile);

 private:
  LuLibrary& library_;
  FixturesOfType fixturesOfType_;
};
