#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/DataFileJson.h"
#include "library/FileBytes.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsage = 2;

int fail(const std::string& message) {
  std::cerr << "lumetra-cli: " << message << '\n';
  return kFailure;
}

int dump(const std::string& file, const std::string& kindName) {
  const auto bytes = readFileBytes(file);
  if (!bytes) return fail("cannot read " + file);
  const auto kind = kindName.empty() ? dataFileKindOf(*bytes) : dataFileKindNamed(kindName);
  if (!kind) return fail(file + ": not a known data file; name its kind with --kind");
  std::cout << dumpDataFile(*bytes, *kind).dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return 0;
}

int pack(const std::string& jsonFile, const std::string& out) {
  const auto text = readFileBytes(jsonFile);
  if (!text) return fail("cannot read " + jsonFile);
  try {
    const Bytes bytes = packDataFile(Json::parse(text->begin(), text->end()));
    if (!replaceFile(out, bytes)) return fail("cannot write " + out);
  } catch (const Json::exception& e) {
    return fail(jsonFile + ": " + e.what());
  } catch (const JsonError& e) {
    return fail(jsonFile + e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Lumetra data files, frames and DMX modules from the command line"};
  app.require_subcommand(1);

  std::string file, kind, jsonFile, out;
  CLI::App* dumpCommand = app.add_subcommand("dump", "Decode a data file to JSON on stdout");
  dumpCommand->add_option("FILE", file, "the data file")->required();
  dumpCommand->add_option("--kind", kind, "read a file without a tag as this kind")
      ->check(CLI::IsMember(dataFileKindNames()));

  CLI::App* packCommand = app.add_subcommand("pack", "Encode such JSON back to the data file");
  packCommand->add_option("JSON", jsonFile, "the JSON file")->required();
  packCommand->add_option("--out", out, "the data file to write")->required();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "lumetra-cli: " << e.what() << '\n';
    return kUsage;
  }

  if (*dumpCommand) return dump(file, kind);
  return pack(jsonFile, out);
}
