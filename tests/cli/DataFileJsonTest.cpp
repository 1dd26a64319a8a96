/*
 * Tests the JSON form of the data files. dumpDataFile turns a file's bytes into JSON under the
 * given kind, packDataFile turns JSON back into bytes, and dataFileKindOf finds the kind from the
 * tag. The tests check that a dump packs back to the same bytes, and that field names and their
 * order are as expected. They also check that legacy and short files dump what the reader loads,
 * that pack fills omitted fields with defaults, and that bad JSON is refused with a message naming
 * the path of the bad value.
 */
#include <gtest/gtest.h>

#include "SampleFiles.h"
#include "cli/Base64.h"
#include "cli/DataFileJson.h"
#include "common/FormatError.h"
#include "playback/engine/Seque.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// The expected key lists are in dump order, not sorted, so checks through this depend on the Json
// type keeping insertion order.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, unused] : object.items()) keys.push_back(key);
  return keys;
}

Json dumpOf(DataFileKind kind) {
  // Uses the first sample of the kind, or a null Json if there is none.
  for (const SampleFile& sample : sampleFiles())
    if (sample.kind == kind) return dumpDataFile(sample.bytes, kind);
  return {};
}

TEST(DataFileJsonTest, PackOfADumpGivesTheSameBytes) {
  for (const SampleFile& sample : sampleFiles()) {
    EXPECT_EQ(dataFileKindOf(sample.bytes), sample.kind);
    const Json json = dumpDataFile(sample.bytes, sample.kind);
    // The dump goes through text and back, so the round trip also covers serialising the numbers
    // and strings.
    EXPECT_EQ(packDataFile(Json::parse(json.dump())), sample.bytes) << json.dump(1);
  }
}

TEST(DataFileJsonTest, DumpUsesTheFieldNames) {
  const Json library = dumpDataFile(sampleLibrary().toBytes(), DataFileKind::Library);
  EXPECT_EQ(library["kind"], "library");
  EXPECT_EQ(library["hasHeader"], true);
  EXPECT_EQ(library["lastId"], 2);
  const Json& spot = library["devices"][0];
  EXPECT_EQ(spot["name"], "Spot Ω 灯光 🎛");
  EXPECT_EQ(spot["reset"]["channelValues"], Json::parse("[[1, 0], [16, 128]]"));
  EXPECT_EQ(spot["colour1"]["slots"][1]["name"], "Czerwony");
  EXPECT_EQ(spot["dimmers"][0]["intensity"], true);
  EXPECT_EQ(spot["picture"], base64Encode(richDevice().picture));

  const Json dev = dumpDataFile(deviceFileBytes(richDevice()), DataFileKind::Dev);
  // A dev file holds a single device and has no lastId.
  EXPECT_FALSE(dev.contains("lastId"));
  EXPECT_EQ(dev["devices"].size(), 1u);

  const Json club = dumpDataFile(sampleClub(sampleLibrary()).toBytes(), DataFileKind::Club);
  EXPECT_EQ(club["version"], 1);
  EXPECT_EQ(club["fixtures"][2], Json::parse(R"({"typeId":1,"start":513,"name":"Spot 2 ✓","panInvert":true,
      "tiltInvert":false,"panTiltSwap":false,"iconX":513,"iconY":40,"page":1})"));

  const Json groups = dumpDataFile(sampleGroups().toBytes(), DataFileKind::Groups);
  EXPECT_EQ(groups["groups"][1], Json::parse(R"({"name":"Wszystko ✓","picture":"","members":[101,1,513]})"));
}

TEST(DataFileJsonTest, PlaybackFilesDumpUnderTheFieldNames) {
  using Keys = std::vector<std::string>;
  const Json cues = dumpOf(DataFileKind::Cues);
  EXPECT_EQ(keysOf(cues), (Keys{"kind", "hasHeader", "version", "nextCueNumber", "cues"}));
  EXPECT_EQ(cues["version"], 1);
  EXPECT_EQ(cues["nextCueNumber"], 2);
  const Json& show = cues["cues"][0];
  EXPECT_EQ(keysOf(show), (Keys{"number", "slotProps", "genAmplitude", "genSpeed", "speed", "name", "intensity"}));
  EXPECT_EQ(show["number"], 1);
  EXPECT_EQ(show["genAmplitude"], 0.5);
  EXPECT_EQ(show["intensity"], 0.8);
  EXPECT_EQ(show["slotProps"].size(), kCueSlots);
  EXPECT_EQ(show["slotProps"][1], Json::parse(R"({"sequenceNumber":2,"speed":30,"musicBits":4,"active":true,
      "music":true,"intensity":0.5})"));

  const Json sequences = dumpOf(DataFileKind::Sequences);
  EXPECT_EQ(keysOf(sequences), (Keys{"kind", "hasHeader", "version", "nextSequenceNumber", "sequences"}));
  EXPECT_EQ(sequences["nextSequenceNumber"], 5);
  const Json& pack = sequences["sequences"][0];
  EXPECT_EQ(keysOf(pack), (Keys{"number", "scenes", "fade", "name"}));
  EXPECT_EQ(keysOf(pack["scenes"][1]), (Keys{"statuses", "generators", "time"}));
  EXPECT_EQ(pack["scenes"][1]["statuses"][3],
            Json::parse(R"([103, {"value":200,"kind":0,"fineChannel":0,"pairRole":0,"partner":0}])"));
  const Json& head = sequences["sequences"][1]["scenes"][0];
  EXPECT_EQ(head["time"], 10);
  EXPECT_EQ(head["generators"][2], Json::parse(R"([2, {"enabled":true,"masterDirection":true,"speedPercent":100,
      "amplitudePercent":100,"phaseModifier":0,"direction":true,"invert":true,"amplitude":40,"speed":60,
      "phase":90}])"));

  const Json generators = dumpOf(DataFileKind::Generators);
  EXPECT_EQ(keysOf(generators), (Keys{"kind", "hasHeader", "version", "presets"}));
  EXPECT_EQ(generators["version"], 1);
  EXPECT_EQ(keysOf(generators["presets"][1]), (Keys{"name", "pan", "tilt"}));
  EXPECT_EQ(generators["presets"][1]["tilt"]["amplitudePercent"], 40);
}

TEST(DataFileJsonTest, DumpShowsWhatTheReaderLoads) {
  // Without a tag the groups reader loads nothing, so the dump is empty even though the bytes hold
  // a group.
  const Bytes untaggedGroups = GoldenBytes().i32(1).i32(1).str16(u"G").block({}).i32(0).bytes();
  EXPECT_EQ(dumpDataFile(untaggedGroups, DataFileKind::Groups)["groups"], Json::array());
  EXPECT_FALSE(dataFileKindOf(untaggedGroups));

  // A tagless club loads as version 0 with no header, and its fixture names still come through.
  const Bytes legacyClub = GoldenBytes().i32(1).i32(3).i32(9).str8({'A'}).raw(Bytes(3)).i32(0).i32(0).i32(0).bytes();
  const Json club = dumpDataFile(legacyClub, DataFileKind::Club);
  EXPECT_EQ(club["hasHeader"], false);
  EXPECT_EQ(club["version"], 0);
  EXPECT_EQ(club["fixtures"][0]["name"], "A");

  // Three bytes are too short to hold a tag, so the dump has no header and no presets; a tagged
  // file with version 2 throws instead.
  const Json shortGenerators = dumpDataFile(Bytes{'q', 'v', '7'}, DataFileKind::Generators);
  EXPECT_EQ(shortGenerators["hasHeader"], false);
  EXPECT_EQ(shortGenerators["presets"], Json::array());
  EXPECT_THROW(dumpDataFile(GoldenBytes().tag("qv7 gen").i32(2).i32(0).bytes(), DataFileKind::Generators),
               UnsupportedFormat);
  EXPECT_THROW(dumpDataFile(rejectedSequencesFile(), DataFileKind::Sequences), UnsupportedFormat);
}

TEST(DataFileJsonTest, PanelDumpsItsPagesOfButtons) {
  const Json panel = dumpDataFile(samplePanel().toBytes(), DataFileKind::Panel);
  EXPECT_EQ(keysOf(panel), (std::vector<std::string>{"kind", "hasHeader", "version", "cueButtons", "zones"}));
  EXPECT_EQ(panel["version"], 1);
  // The current panel has 10 pages of 32 cue buttons, and 16 zones of 10 pages of 8 buttons.
  ASSERT_EQ(panel["cueButtons"].size(), 10u);
  EXPECT_EQ(panel["cueButtons"][9].size(), 32u);
  EXPECT_EQ(panel["cueButtons"][9][31], Json::parse(R"({"flash":0,"musicBits":0,"id":2})"));
  ASSERT_EQ(panel["zones"].size(), 16u);
  EXPECT_EQ(panel["zones"][15].size(), 10u);
  EXPECT_EQ(panel["zones"][15][9].size(), 8u);
  EXPECT_EQ(panel["zones"][0][0][3], Json::parse(R"({"flash":1,"musicBits":8,"id":2})"));

  // The older layout: 20 cue buttons a page, then the first 50 buttons of ten zones.
  GoldenBytes older;
  // Old cue buttons come 20 a page, so k = 21 is page 1, button 1.
  for (int k = 0; k < 200; ++k) older.u8(0).i32(0).i32(k == 21 ? 4 : 0);
  // Zone button 99 is button 49 of zone 1; 49 = 6 × 8 + 1 puts it on page 6 as button 1.
  for (int k = 0; k < 500; ++k) older.u8(0).i32(0).i32(k == 50 + 49 ? 6 : 0);
  const Json legacy = dumpDataFile(older.bytes(), DataFileKind::Panel);
  EXPECT_EQ(legacy["hasHeader"], false);
  EXPECT_EQ(legacy["version"], 0);
  EXPECT_EQ(legacy["cueButtons"][1][1]["id"], 4);
  EXPECT_EQ(legacy["zones"][1][6][1]["id"], 6);
  // Zones past the ten in the old layout come out as default buttons.
  EXPECT_EQ(legacy["zones"][15][9][7]["id"], 0);
  EXPECT_FALSE(dataFileKindOf(older.bytes()));
}

TEST(DataFileJsonTest, PackFillsMissingFieldsWithDefaults) {
  const Bytes bytes = packDataFile(Json::parse(R"({"kind":"dev","devices":[{"name":"Fog","lampOn":
      {"active":true,"channelValues":[[2,255]]}}]})"));
  const DeviceFile file = DeviceFile::read(bytes);
  EXPECT_EQ(file.device.name, "Fog");
  EXPECT_EQ(file.device.strobe.name, "STROBO");
  // Only channel 2 is named, by the lamp-on values, and the device reports 2 channels.
  EXPECT_EQ(file.device.channelCount(), 2);

  // Fifteen empty slot objects take every default; only the last sets an intensity.
  const CuesFile cues = CuesFile::read(packDataFile(Json::parse(R"({"kind":"cues","cues":[{"number":3,
      "genAmplitude":1,"slotProps":[{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{"intensity":0.25}]}]})")));
  ASSERT_EQ(cues.cues.size(), 1u);
  EXPECT_EQ(cues.cues[0].genAmplitude, 1.0);
  EXPECT_EQ(cues.cues[0].slotProps[15].intensity, 0.25);
  EXPECT_EQ(cues.cues[0].slotProps[0], LuSeqEngProp{});

  const SequencesFile sequences = SequencesFile::read(packDataFile(Json::parse(R"({"kind":"sequences",
      "sequences":[{"number":1,"scenes":[{"statuses":[[5,{"value":9}],[2,{}]]}]}]})")));
  ASSERT_EQ(sequences.sequences.size(), 1u);
  const LuScene& scene = sequences.sequences[0].scenes.at(0);
  // Statuses given as 5 then 2 come back with 2 first, so they are stored by channel number.
  EXPECT_EQ(scene.statuses.at(0).first, 2);
  EXPECT_EQ(scene.ValueOf(5), 9);
  EXPECT_EQ(scene.time, LuScene::kDefaultTime);
}

TEST(DataFileJsonTest, PackRejectsWhatCannotBeStored) {
  // Each message is matched as a substring. Together they cover the path prefix, wrong types,
  // range limits, unknown or misspelt fields, fixed-length arrays, repeated keys and a wrong
  // device count.
  const std::pair<const char*, const char*> cases[] = {
      {R"([1,2])", "expected one JSON object"},
      {R"({"devices":[]})", ".kind: missing"},
      {R"({"kind":"poster"})", "unknown kind"},
      {R"({"kind":"panel","cueButtons":[[]]})", ".cueButtons: expected an array of 10 entries"},
      {R"({"kind":"panel","zones":[]})", ".zones: expected an array of 16 entries"},
      {R"({"kind":"club","fixtures":[{"start":"1"}]})", ".fixtures[0].start: expected an integer"},
      {R"({"kind":"club","fixtures":[{"start":4294967296}]})", ".fixtures[0].start: expected -2147483648 to"},
      {R"({"kind":"library","devices":[{"intensity":{"max":256}}]})", ".devices[0].intensity.max: expected 0 to 255"},
      {R"({"kind":"library","devices":[{"shutter":{"chanel":2}}]})", "unknown field \"chanel\""},
      {R"({"kind":"library","extra":1})", "unknown field \"extra\""},
      {R"({"kind":"library","version":1})", "unknown field \"version\""},
      {R"({"kind":"library","devices":[{"picture":"***"}]})", ".devices[0].picture: invalid base64"},
      {R"({"kind":"library","devices":[{"reset":{"channelValues":[[1,2],[1,3]]}}]})", "key 1 given twice"},
      {R"({"kind":"library","devices":[{"reset":{"channelValues":[[1,2,3]]}}]})", "expected a [key, value] pair"},
      {R"({"kind":"groups","groups":[{"members":[true]}]})", ".groups[0].members[0]: expected an integer"},
      {R"({"kind":"dev","devices":[{},{}]})", "exactly one device"},
      {R"({"kind":"cues","cues":[{"slotProps":[{}]}]})", ".cues[0].slotProps: expected an array of 16 entries"},
      {R"({"kind":"cues","cues":[{"genSpeed":"2"}]})", ".cues[0].genSpeed: expected a number"},
      {R"({"kind":"cues","nextSequenceNumber":1})", "unknown field \"nextSequenceNumber\""},
      {R"({"kind":"sequences","sequences":[{"scenes":[{"time":-1}]}]})", ".scenes[0].time: expected 0 to 4294967295"},
      {R"({"kind":"sequences","sequences":[{"scenes":[{"statuses":[[1,{}],[1,{}]]}]}]})", "key 1 given twice"},
      {R"({"kind":"sequences","sequences":[{"scenes":[{"generators":[[0,{"speed":true}]]}]}]})",
       ".sequences[0].scenes[0].generators[0][1].speed: expected an integer"},
      {R"({"kind":"generators","presets":[{"pan":[]}]})", ".presets[0].pan: expected an object"},
  };
  for (const auto& [json, message] : cases) {
    // Any exception other than JsonError escapes the loop and fails the test.
    try {
      packDataFile(Json::parse(json));
      ADD_FAILURE() << json << " was accepted";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << json << " -> " << e.what();
    }
  }
}

}  // namespace
