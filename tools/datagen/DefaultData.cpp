/*
 * Builds the library and generators documents from the source data folder. libraryDocument reads
 * each .json file in library/ in sorted name order, checks and completes it as one fixture type,
 * and numbers the types in that order. generatorsDocument reads generators.json, checks its kind,
 * packs it and requires unique preset names.
 */
#include "datagen/DefaultData.h"

#include <algorithm>
#include <set>
#include <vector>

#include "datagen/Sources.h"
#include "library/Device.h"

namespace {

std::vector<std::filesystem::path> jsonFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Entries that are not regular files, or that lack the .json extension, are skipped. A listing
  // error ends the loop and is thrown here.
  if (error) throw SourceError(folder.string() + ": " + error.message());
  // Sorting makes the ids assigned below follow file-name order.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

Json libraryDocument(const std::filesystem::path& data) {
  Json devices = Json::array();
  std::set<std::string> names;
  for (const auto& file : jsonFilesIn(data / "library")) {
    Json device = readSourceJson(file);
    inSource(file, [&] {
      if (!device.is_object()) failAt("", "expected one fixture type");
      if (device.contains("id")) failAt(".id", "ids follow the order of the file names");
      inlinePictures(device, data, "");
      // Ids are 1-based positions: the first file gets 1 because the device is pushed only after
      // this step.
      device["id"] = devices.size() + 1;
      LuDevice type;
      // Parsing into LuDevice checks the fields and supplies the channelCount tested next.
      fromJson(device, type, "");
      if (type.channelCount() < 1) failAt("", "no function is active");
      // Projects and the demo name types by their names.
      if (!names.insert(type.name).second) failAt(".name", "\"" + type.name + "\" names another type too");
    });
    devices.push_back(std::move(device));
  }
  if (devices.empty()) throw SourceError((data / "library").string() + ": no fixture types");
  // lastId equals the highest id, which is the number of types.
  return Json{{"kind", "library"}, {"lastId", devices.size()}, {"devices", std::move(devices)}};
}

Json generatorsDocument(const std::filesystem::path& data) {
  const std::filesystem::path file = data / "generators.json";
  Json document = readSourceJson(file);
  inSource(file, [&] {
    if (const auto kind = document.find("kind"); kind == document.end() || *kind != "generators")
      failAt(".kind", "expected \"generators\"");
    packDataFile(document);
    // The demo names figures by their names.
    requireUniqueNames(document.value("presets", Json::array()), ".presets");
  });
  return document;
}
