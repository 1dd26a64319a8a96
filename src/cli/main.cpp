/*
 * Parses the lumetra-cli command line with CLI11 and runs exactly one subcommand. Each
 * subcommand's options are bound to locals or argument structs in main and filled during
 * app.parse. They are then handed to a small runner that returns the process exit code. Failures
 * go to stderr, prefixed with the tool's name, with code 1; command lines that cannot be parsed
 * give code 2.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <span>
#include <string>

#include "cli/ChannelRange.h"
#include "cli/CueRender.h"
#include "cli/DataFileJson.h"
#include "cli/ImportDefinition.h"
#include "cli/LoadProject.h"
#include "cli/ModuleChoice.h"
#include "cli/ModuleCommand.h"
#include "cli/ModuleImageFile.h"
#include "cli/Play.h"
#include "common/FileBytes.h"
#include "common/FormatError.h"
#include "output/ArtNetAdapters.h"
#include "output/ArtNetNodes.h"
#include "output/OutputTarget.h"
#include "playback/engine/IntensityMap.h"

namespace {

// Exit code for a command that ran but failed; kUsage is the code for a command line CLI11
// rejected.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

int fail(const std::string& message) {
  std::cerr << "lumetra-cli: " << message << '\n';
  return kFailure;
}

// On one line, as the tools report every failure.
int fail(const UserMessage& message) {
  // Keeps a report on one line: a message text "a\nb" is printed as "a b".
  std::string text = message.sourceText();
  std::replace(text.begin(), text.end(), '\n', ' ');
  return fail(text);
}

// A successful status exits with 0; a failed one prints its message and exits with kFailure.
int exitStatus(const Status& status) { return status ? 0 : fail(status.error()); }

int dump(const std::string& file, const std::string& kindName) {
  const auto bytes = readFileBytes(file);
  if (!bytes) return fail("cannot read " + file);
  // Without --kind the kind is recognised from the bytes. With it, the name, already checked
  // against dataFileKindNames, is used, which also lets an untagged file be read.
  const auto kind = kindName.empty() ? dataFileKindOf(*bytes) : dataFileKindNamed(kindName);
  if (!kind) return fail(file + ": not a known data file; name its kind with --kind");
  try {
    // The JSON is indented by two spaces, non-ASCII text is kept as is, and invalid UTF-8 is
    // replaced instead of throwing during output.
    std::cout << dumpDataFile(*bytes, *kind).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  } catch (const UnsupportedFormat& e) {
    return fail(file + ": " + e.what());
  }
  return 0;
}

int pack(const std::string& jsonFile, const std::string& out) {
  const auto text = readFileBytes(jsonFile);
  if (!text) return fail("cannot read " + jsonFile);
  try {
    // Any exception here comes before replaceFile, so a parse or packing failure leaves the output
    // file untouched.
    const Bytes bytes = packDataFile(Json::parse(text->begin(), text->end()));
    if (!replaceFile(out, bytes)) return fail("cannot write " + out);
  } catch (const Json::exception& e) {
    return fail(jsonFile + ": " + e.what());
  } catch (const JsonError& e) {
    return fail(jsonFile + e.what());
  }
  return 0;
}

// Options of the render subcommand. ticks gathers the tick count, the music flag and the beat
// ticks; channels is the raw --channels text.
struct RenderArgs {
  std::string project;
  std::int32_t cue = 0;
  std::string channels;
  bool blackout = false;
  RenderTicks ticks;
};

Status renderProject(ProjectData& project, const RenderArgs& args) {
  RenderTicks ticks = args.ticks;
  // When --channels was given, its text already passed the same parse in its validator, so the
  // range replaces the ticks' default; otherwise the default stands.
  if (const auto range = parseChannelRange(args.channels)) ticks.channels = *range;
  LuDmxSpace space;
  // Gives the DMX space the club's intensity channel map before the cue is recalled or any tick is
  // rendered into it.
  space.lock()->intensity = intensityChannelMap(project.club);
  // A cue number the store lacks fails with "no cue N", and nothing is printed.
  if (!recallStoredCue(space, project.store, args.cue)) return Failure("no cue " + std::to_string(args.cue));
  // Blackout pairs are applied only with --blackout; otherwise an empty list is passed.
  renderTicks(space, ticks, args.blackout ? project.club.blackout : std::vector<BlacOutPair>(), std::cout);
  return {};
}

int render(const RenderArgs& args) {
  // A project that fails to load short-circuits through and_then, so its failure becomes the exit
  // status and nothing is rendered.
  return exitStatus(
      loadProject(args.project).and_then([&](ProjectData&& project) { return renderProject(project, args); }));
}

std::string wholeNumberError(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must form a non-negative number that fits in 64 bits. "12" passes, "-3" fails
  // the sign test and "3x" leaves text unread; "" and an overflowing number fail with an error
  // code.
  const bool valid = error == std::errc() && end == text.data() + text.size() && value >= 0;
  return valid ? std::string() : "expected a whole number from 0, not \"" + text + "\"";
}

void addRenderOptions(CLI::App& command, RenderArgs& args) {
  const CLI::Validator wholeNumber(wholeNumberError, "NONNEGATIVE");
  command.add_option("PROJECT", args.project, "the project folder or .qv archive")->required();
  command.add_option("--cue", args.cue, "the number of the stored cue to recall")->required();
  // The count is checked as text before CLI11 converts it, so only non-negative whole numbers get
  // through.
  command.add_option("--ticks", args.ticks.count, "how many output ticks to run")->required()->check(wholeNumber);
  command.add_flag("--music", args.ticks.music, "music triggering on");
  // Given as one comma-separated list, such as --beats 0,8,16, with each number checked.
  // allow_extra_args(false) keeps a following argument from being taken as another beat.
  command.add_option("--beats", args.ticks.beats, "0-based ticks that bring a music beat")
      ->delimiter(',')
      ->allow_extra_args(false)
      ->check(wholeNumber);
  command.add_option("--channels", args.channels, "0-based channels to print (default 0-1023)")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // Accepts exactly the texts renderProject later parses, so a bad range fails at parse
            // time as a usage error.
            return parseChannelRange(text) ? std::string() : "expected A-B with 0 <= A <= B <= 1023";
          },
          "A-B"));
  command.add_flag("--blackout", args.blackout, "apply the blackout pairs");
}

int modules() {
  // With no module chosen, the links and the search cover every module the start-up search finds.
  // An empty result fails with noModuleFound's message.
  OutputLinks links = linksFor(std::nullopt);
  searchModule(links, std::nullopt);
  const auto found = links.Found();
  if (found.empty()) return fail(noModuleFound(links, std::nullopt));
  for (const FoundModule& module : found) std::cout << moduleLine(module) << '\n';
  return 0;
}

int runPlay(const PlayArgs& args) { return exitStatus(::play(args, std::cout, std::cerr)); }

int nodes(double seconds) {
  // Seconds become whole milliseconds by truncation: the default 3.0 waits 3000 ms, while 0.0004
  // would wait 0 ms.
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
  for (const ArtNetNode& node : FindArtNetNodes(ListAdapters(), wait)) std::cout << NodeLine(node) << '\n';
  return 0;
}

void addModuleChoice(CLI::App& command, std::optional<ModuleChoice>& choice) {
  // The lambda keeps a reference to choice, which must outlive app.parse. CLI11 validates an
  // option's results before its callback, so only text that parses is stored.
  command
      .add_option_function<std::string>(
          "--module", [&choice](const std::string& text) { choice = parseModuleChoice(text); },
          "the module: usb:PATH or lan:IP")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return parseModuleChoice(text) ? std::string() : "expected usb:PATH or lan:IP";
          },
          "usb:PATH|lan:IP"));
}

void addPlayOptions(CLI::App& command, PlayArgs& args) {
  command.add_option("PROJECT", args.project, "the project folder or .qv archive")->required();
  command.add_option("--cue", args.cue, "the number of the stored cue to recall");
  command.add_option("--seconds", args.seconds, "how long to play (default: until interrupted)")
      ->check(CLI::PositiveNumber);
  addModuleChoice(command, args.module);
  command
      .add_option_function<std::vector<std::string>>(
          "--output",
          [&args](const std::vector<std::string>& texts) {
            // The dereference relies on the validator below, which has already rejected every text
            // ParseOutputTarget cannot parse. Each --output appends, so targets keep command-line
            // order.
            for (const std::string& text : texts) args.outputs.push_back(*ParseOutputTarget(text));
          },
          "a standard output: artnet[:IP], sacn[:IP] or ola, each with @U1,U2 (repeatable)")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](const std::string& text) {
            const auto target = ParseOutputTarget(text);
            // The parse failure's own text becomes the usage error.
            return target ? std::string() : target.error().sourceText();
          },
          "TARGET"));
  command.add_flag("--stats", args.stats, "print the tick's period deviation and CPU use at the end");
}


// Options of the compile subcommand; cues keeps command-line order, which becomes the image order.
struct CompileArgs {
  std::string project;
  std::vector<std::int32_t> cues;
  bool panel = false;
  std::string identity;
  std::string out;
};

int compile(const CompileArgs& args) {
  const auto compiled = compileProject(args.project, args.cues, args.panel, args.identity);
  if (!compiled) return fail(compiled.error());
  // The image bytes replace the output file through replaceFile; a failed compile writes nothing.
  if (!replaceFile(args.out, compiled->image.imageBytes())) return fail("cannot write " + args.out);
  return 0;
}

void addCompileOptions(CLI::App& command, CompileArgs& args) {
  command.add_option("PROJECT", args.project, "the project folder or .qv archive")->required();
  command.add_option("--cue", args.cues, "a stored cue's number, in image order (repeatable)")
      ->allow_extra_args(false);
  command.add_flag("--panel", args.panel, "include the control panel's assignments");
  command.add_option("--identity", args.identity, "the module identity written into the image");
  command.add_option("--out", args.out, "the .sav file to write")->required();
}

// The module window's operations, one subcommand each.
void addModuleCommands(CLI::App& command, ModuleArgs& args) {
  addModuleChoice(command, args.module);
  // Exactly one of the operations below must follow "module".
  command.require_subcommand(1);
  // Sets args.action only when that subcommand is actually parsed. Several subcommands share
  // args.text, as an identity or as a file path.
  const auto action = [&args](CLI::App* sub, ModuleAction value) {
    sub->callback([&args, value] { args.action = value; });
    return sub;
  };
  action(command.add_subcommand("info", "Print serial number, version text, identity and software version"),
         ModuleAction::Info);
  action(command.add_subcommand("identity", "Write the module's identity"), ModuleAction::Identity)
      ->add_option("TEXT", args.text, "the identity")
      ->required();
  action(command.add_subcommand("read", "Read the module's memory into a .sav file"), ModuleAction::Read)
      ->add_option("FILE", args.text, "the .sav file to write")
      ->required();
  CLI::App* program = action(command.add_subcommand("program", "Compile cues and write them into the module"),
                             ModuleAction::Program);
  program->add_option("PROJECT", args.project, "the project folder or .qv archive")->required();
  program->add_option("--cue", args.cues, "a stored cue's number, in image order (repeatable)")
      ->allow_extra_args(false);
  program->add_flag("--panel", args.panel, "include the control panel's assignments");
  action(command.add_subcommand("program-file", "Write a .sav file into the module"), ModuleAction::ProgramFile)
      ->add_option("FILE", args.text, "the .sav file")
      ->required();
  CLI::App* upgrade =
      action(command.add_subcommand("upgrade", "Send a firmware file to the module"), ModuleAction::Upgrade);
  upgrade->add_option("FILE", args.text, "the .upd file")->required();
  upgrade->add_flag("--yes", args.yes, "answer the questions yes (otherwise no)");
}

void addImportOptions(CLI::App& command, ImportArgs& args) {
  command.add_option("DEFINITION", args.definition, "the fixture definition (.qxf)")->required();
  command.add_option("--mode", args.mode, "the mode to import (default: the one with the most channels)");
  command.add_option("--out", args.out, "the .dev file to write")->required();
}

int runImport(const ImportArgs& args) { return exitStatus(importDefinition(args, std::cout)); }

int runModule(const ModuleArgs& args) { return exitStatus(runModuleCommand(args, std::cout, std::cerr)); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Lumetra data files, frames and DMX modules from the command line"};
  app.require_subcommand(1);

  // These locals and the argument structs below are bound by reference into the parser, so they
  // live in main until the chosen runner has read them.
  std::string file, kind, jsonFile, out;
  CLI::App* dumpCommand = app.add_subcommand("dump", "Decode a data file to JSON on stdout");
  dumpCommand->add_option("FILE", file, "the data file")->required();
  dumpCommand->add_option("--kind", kind, "read a file without a tag as this kind")
      ->check(CLI::IsMember(dataFileKindNames()));

  CLI::App* packCommand = app.add_subcommand("pack", "Encode such JSON back to the data file");
  packCommand->add_option("JSON", jsonFile, "the JSON file")->required();
  packCommand->add_option("--out", out, "the data file to write")->required();

  RenderArgs renderArgs;
  CLI::App* renderCommand = app.add_subcommand("render", "Print the channel values of a cue's output ticks");
  addRenderOptions(*renderCommand, renderArgs);

  CLI::App* modulesCommand = app.add_subcommand("modules", "List the DMX modules the start-up search finds");

  double nodeSeconds = 3.0;
  CLI::App* nodesCommand = app.add_subcommand("nodes", "List the Art-Net nodes that answer a poll");
  nodesCommand->add_option("--seconds", nodeSeconds, "how long to gather replies (default 3)")
      ->check(CLI::PositiveNumber);

  PlayArgs playArgs;
  CLI::App* playCommand = app.add_subcommand("play", "Play a cue on the DMX module and the standard outputs");
  addPlayOptions(*playCommand, playArgs);

  CompileArgs compileArgs;
  CLI::App* compileCommand = app.add_subcommand("compile", "Compile cues into a module memory image (.sav)");
  addCompileOptions(*compileCommand, compileArgs);

  ImportArgs importArgs;
  CLI::App* importCommand = app.add_subcommand("import", "Import a fixture definition (.qxf) as a device type");
  addImportOptions(*importCommand, importArgs);

  ModuleArgs moduleArgs;
  CLI::App* moduleCommand = app.add_subcommand("module", "Run the module window's operations on a DMX module");
  addModuleCommands(*moduleCommand, moduleArgs);

  try {
    // Option validators and callbacks run here and fill the bound variables.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // app.exit prints the help and returns CLI11's success code rather than kUsage.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Any other parse error, such as a failed validator or a missing required option, is printed
    // once and exits with kUsage.
    std::cerr << "lumetra-cli: " << e.what() << '\n';
    return kUsage;
  }

  // Only the subcommand that was parsed tests true.
  if (*dumpCommand) return dump(file, kind);
  if (*renderCommand) return render(renderArgs);
  if (*modulesCommand) return modules();
  if (*nodesCommand) return nodes(nodeSeconds);
  if (*playCommand) return runPlay(playArgs);
  if (*compileCommand) return compile(compileArgs);
  if (*importCommand) return runImport(importArgs);
  if (*moduleCommand) return runModule(moduleArgs);
  // require_subcommand(1) demands exactly one subcommand, so when none of the others ran this is
  // pack.
  return pack(jsonFile, out);
}
