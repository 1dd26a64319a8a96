/*
 * Builds a module memory image from a project. It loads the project, adds the requested cues in
 * the given order to a LuSequeDM selection, optionally adds the panel's button export, then
 * compiles. Any message from the compiler fails the whole build, with the messages joined by "; ".
 */
#include "cli/ModuleImageFile.h"

#include "cli/LoadProject.h"
#include "live/PanelFile.h"
#include "live/StoreLookup.h"

namespace {

std::string joined(const std::vector<UserMessage>& messages) {
  std::string text;
  for (const UserMessage& message : messages) text += (text.empty() ? "" : "; ") + message.sourceText();
  return text;
}

Expected<CompiledProject> compile(const ProjectData& project, const std::vector<std::int32_t>& cues, bool panel,
                                  const std::string& identity) {
  LuSequeDM selection(project.store);
  for (const std::int32_t number : cues) {
    const LuCue* cue = findStoredCue(project.store, number);
    // Stops at the first unknown cue number.
    if (cue == nullptr) return Failure("no cue " + std::to_string(number));
    selection.AddCue(*cue);
  }
  if (panel) {
    PanelButtons buttons;
    // Without a stored panel, the default PanelButtons are exported.
    if (project.panel) buttons.Read(*project.panel);
    selection.AddPanel(buttons.Export(project.store));
  }
  ModuleImage image = compileModuleImage({selection, project.club, project.config.zoneNames, identity, "ALL ZONES"});
  // Messages are treated as failures even if an image was produced.
  if (!image.messages.empty()) return Failure(joined(image.messages));
  return CompiledProject{std::move(image)};
}

}  // namespace

Expected<CompiledProject> compileProject(const std::filesystem::path& path, const std::vector<std::int32_t>& cues,
                                         bool panel, const std::string& identity) {
  return loadProject(path).and_then(
      [&](const ProjectData& project) { return compile(project, cues, panel, identity); });
}
