/*
 * Turns a fixture definition file into a device file: it reads the definition, picks a mode (the
 * one named, or largestQxfMode's when none is named), imports that mode, replaces the output file,
 * then prints the import report line by line. Each step returns at its first failure, so the file
 * is written only after a successful import and the report is printed only after the write.
 */
#include "cli/ImportDefinition.h"

#include <filesystem>

#include "common/FileBytes.h"
#include "library/QxfImport.h"

namespace {

std::string modeList(const QxfDefinition& definition) {
  std::string list;
  for (const QxfMode& mode : definition.modes)
    list += (list.empty() ? "\"" : ", \"") + mode.name + "\" (" + std::to_string(mode.channelCount()) +
            (mode.channelCount() == 1 ? " channel)" : " channels)");
  return list;
}

Expected<std::size_t> chosenMode(const QxfDefinition& definition, const ImportArgs& args) {
  if (!args.mode) return largestQxfMode(definition);
  if (const auto found = findQxfMode(definition, *args.mode)) return *found;
  // The failure lists every mode with its size, e.g. "Basic" (1 channel), "Full" (12 channels), so
  // a valid name can be picked.
  return Failure(args.definition + " has no mode \"" + *args.mode + "\"; its modes: " + modeList(definition));
}

}  // namespace

Status importDefinition(const ImportArgs& args, std::ostream& out) {
  const auto definition = readQxfFile(args.definition);
  if (!definition) return Failure(definition.error());
  const auto mode = chosenMode(*definition, args);
  if (!mode) return Failure(mode.error());
  const auto imported = importQxfMode(*definition, *mode, std::filesystem::path(args.definition).filename().string());
  if (!imported) return Failure(imported.error());
  if (!replaceFile(args.out, deviceFileBytes(imported->device))) return Failure("cannot write " + args.out);
  for (const UserMessage& line : imported->report) out << line.sourceText() << '\n';
  return {};
}
