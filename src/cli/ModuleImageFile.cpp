#include "cli/ModuleImageFile.h"

#include "cli/ProjectFolder.h"
#include "live/StoreLookup.h"

namespace {

std::string joined(const std::vector<UserMessage>& messages) {
  std::string text;
  for (const UserMessage& message : messages) text += (text.empty() ? "" : "; ") + message.sourceText();
  return text;
}

}  // namespace

CompiledProject compileProject(const std::filesystem::path& path, const std::vector<std::int32_t>& cues, bool panel,
                               const std::string& identity) {
  const Project project = loadProject(path);
  LuSequeDM selection(project.store);
  for (const std::int32_t number : cues) {
    const LuCue* cue = findStoredCue(project.store, number);
    if (cue == nullptr) return {{}, "no cue " + std::to_string(number)};
    selection.AddCue(*cue);
  }
  if (panel) selection.AddPanel(project.panel.Export(project.store));
  ModuleImage image = compileModuleImage({selection, project.club, project.zoneNames, identity, "ALL ZONES"});
  std::string failure = joined(image.messages);
  return {std::move(image), std::move(failure)};
}
