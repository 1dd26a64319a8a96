#include <gtest/gtest.h>

#include "cli/Base64.h"
#include "cli/DataFileJson.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

struct Sample {
  DataFileKind kind;
  Bytes bytes;
};

std::vector<Sample> samples() {
  const LuLibrary library = sampleLibrary();
  return {{DataFileKind::Library, library.toBytes()},
          {DataFileKind::Dev, deviceFileBytes(richDevice())},
          {DataFileKind::Club, library.club.toBytes()},
          {DataFileKind::Groups, sampleGroups().toBytes()}};
}

TEST(Base64Test, EncodesAndDecodes) {
  const std::pair<Bytes, std::string> cases[] = {{{}, ""},
                                                 {{'f'}, "Zg=="},
                                                 {{'f', 'o'}, "Zm8="},
                                                 {{'f', 'o', 'o'}, "Zm9v"},
                                                 {{0xFF, 0xFE, 0x00, 0x01}, "//4AAQ=="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64Encode(bytes), text);
    EXPECT_EQ(base64Decode(text), bytes) << text;
  }
  for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zg="}) EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(DataFileJsonTest, PackOfADumpGivesTheSameBytes) {
  for (const Sample& sample : samples()) {
    EXPECT_EQ(dataFileKindOf(sample.bytes), sample.kind);
    const Json json = dumpDataFile(sample.bytes, sample.kind);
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
  EXPECT_FALSE(dev.contains("lastId"));
  EXPECT_EQ(dev["devices"].size(), 1u);

  const Json club = dumpDataFile(sampleLibrary().club.toBytes(), DataFileKind::Club);
  EXPECT_EQ(club["version"], 1);
  EXPECT_EQ(club["fixtures"][2], Json::parse(R"({"typeId":1,"start":513,"name":"Spot 2 ✓","panInvert":true,
      "tiltInvert":false,"panTiltSwap":false,"iconX":513,"iconY":40,"page":1})"));

  const Json groups = dumpDataFile(sampleGroups().toBytes(), DataFileKind::Groups);
  EXPECT_EQ(groups["groups"][1], Json::parse(R"({"name":"Wszystko ✓","picture":"","members":[101,1,513]})"));
}

TEST(DataFileJsonTest, DumpShowsWhatTheReaderLoads) {
  const Bytes untaggedGroups = GoldenBytes().i32(1).i32(1).str16(u"G").block({}).i32(0).bytes();
  EXPECT_EQ(dumpDataFile(untaggedGroups, DataFileKind::Groups)["groups"], Json::array());
  EXPECT_FALSE(dataFileKindOf(untaggedGroups));

  const Bytes legacyClub = GoldenBytes().i32(1).i32(3).i32(9).str8({'A'}).raw(Bytes(3)).i32(0).i32(0).i32(0).bytes();
  const Json club = dumpDataFile(legacyClub, DataFileKind::Club);
  EXPECT_EQ(club["hasHeader"], false);
  EXPECT_EQ(club["version"], 0);
  EXPECT_EQ(club["fixtures"][0]["name"], "A");
}

TEST(DataFileJsonTest, PackFillsMissingFieldsWithDefaults) {
  const Bytes bytes = packDataFile(Json::parse(R"({"kind":"dev","devices":[{"name":"Fog","lampOn":
      {"active":true,"channelValues":[[2,255]]}}]})"));
  const DeviceFile file = DeviceFile::read(bytes);
  EXPECT_EQ(file.device.name, "Fog");
  EXPECT_EQ(file.device.strobe.name, "STROBO");
  EXPECT_EQ(file.device.channelCount(), 2);
}

TEST(DataFileJsonTest, PackRejectsWhatCannotBeStored) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([1,2])", "expected one JSON object"},
      {R"({"devices":[]})", ".kind: missing"},
      {R"({"kind":"panel"})", "unknown kind"},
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
  };
  for (const auto& [json, message] : cases) {
    try {
      packDataFile(Json::parse(json));
      ADD_FAILURE() << json << " was accepted";
    } catch (const JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << json << " -> " << e.what();
    }
  }
}

}  // namespace
