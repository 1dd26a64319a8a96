/*
 * Builds the program's data folder from the source JSON files. The library and generator documents
 * are packed once and written to both out and out/demo. The demo project is then built in a fixed
 * order, because each stage feeds the next. The rig reads the demo's packed library, and sequences
 * are recorded against the rig and the generator presets read back from the packed file. Cues name
 * sequences, and the panel names both cues and sequences. Any unreadable or invalid source stops
 * the build with an exception.
 */
#include "datagen/ProgramData.h"

#include "common/FileBytes.h"
#include "datagen/DefaultData.h"
#include "datagen/Programming.h"
#include "datagen/Rig.h"
#include "datagen/Show.h"
#include "datagen/Sources.h"

namespace {

void buildDemo(const std::filesystem::path& source, const std::filesystem::path& demo, const LuGenList& figures) {
  const Rig rig(demo / "library.qv7", source);
  writeFile(demo / "club.qv7", packDataFile(rig.clubDocument()));
  writeFile(demo / "groups.qv7", packDataFile(rig.groupsDocument()));

  const std::filesystem::path sequencesFile = source / "sequences.json";
  const Json sequencesSource = readSourceJson(sequencesFile);
  const std::vector<LuSequence> sequences =
      inSource(sequencesFile, [&] { return programSequences(sequencesSource, rig, figures); });
  writeFile(demo / "sequences.qv7", packDataFile(sequencesDocument(sequences)));
  // Positions matter here. programSequences numbers sequence k as k + 1, and the cue and panel
  // builders turn a name into its position in this list plus one, so the list keeps the written
  // order.
  std::vector<std::string> sequenceNames;
  for (const LuSequence& sequence : sequences) sequenceNames.push_back(sequence.name);

  const std::filesystem::path cuesFile = source / "cues.json";
  const Json cuesSource = readSourceJson(cuesFile);
  const Json cues = inSource(cuesFile, [&] { return cuesDocument(cuesSource, sequenceNames); });
  writeFile(demo / "cues.qv7", packDataFile(cues));
  std::vector<std::string> cueNames;
  // Cue names are taken from the finished document, in the same order that cuesDocument numbered
  // them.
  for (const Json& cue : cues.at("cues")) cueNames.push_back(cue.at("name").get<std::string>());

  const std::filesystem::path panelFile = source / "panel.json";
  const Json panelSource = readSourceJson(panelFile);
  writeFile(demo / "panel.qv7",
            packDataFile(inSource(panelFile, [&] { return panelDocument(panelSource, cueNames, sequenceNames); })));

  // The config file is copied byte for byte and never parsed.
  const std::filesystem::path config = source / "qv7.cnf";
  const auto text = readFileBytes(config);
  if (!text) throw SourceError(config.string() + ": cannot read");
  writeFile(demo / "qv7.cnf", *text);
}

}  // namespace

void buildProgramData(const std::filesystem::path& data, const std::filesystem::path& out) {
  const Bytes library = packDataFile(libraryDocument(data));
  const Bytes generators = packDataFile(generatorsDocument(data));
  const std::filesystem::path demo = out / "demo";
  std::error_code error;
  // The error_code overload keeps a failure from throwing a filesystem exception. The failure is
  // reported as SourceError instead. This call also creates out if it does not exist.
  std::filesystem::create_directories(demo, error);
  if (error) throw SourceError(demo.string() + ": " + error.message());
  // Both folders get identical bytes. The demo copy is the one the Rig and the generator list load
  // below.
  for (const auto& folder : {out, demo}) {
    writeFile(folder / "library.qv7", library);
    writeFile(folder / "generators.qv7", generators);
  }
  // The demo reads them back as the program does.
  LuGenList figures;
  figures.LoadGenerators(demo / "generators.qv7");
  buildDemo(data / "demo", demo, figures);
}
