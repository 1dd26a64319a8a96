/*
 * Drives the command-line tool end to end through runCli, which runs it in a temporary directory
 * and captures the exit status, stdout and stderr. dump writes a data file as JSON and pack writes
 * JSON back to the binary form, so most tests chain the two and compare bytes. Files with no tag
 * cannot be recognised, and are read only when --kind names their kind. Exit status 1 means the
 * command failed, with a one-line message on stderr; status 2 means the command line itself was
 * wrong.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SampleFiles.h"
#include "common/FileBytes.h"
#include "live/PanelFile.h"
#include "playback/engine/Cue.h"
#include "support/CliRun.h"
#include "support/TestFiles.h"

namespace {

TEST(CliTest, DumpThenPackReproducesTheFile) {
  TempDir dir;
  for (const SampleFile& sample : sampleFiles()) {
    writeBytes(dir / "file.qv7", sample.bytes);
    const CliRun dump = runCli(dir, {"dump", (dir / "file.qv7").string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The dump text goes to a file because pack reads its input from a path.
    std::ofstream(dir / "file.json") << dump.out;
    const CliRun pack = runCli(dir, {"pack", (dir / "file.json").string(), "--out", (dir / "again.qv7").string()});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(readFileBytes(dir / "again.qv7"), sample.bytes) << dump.out;
  }
}

TEST(CliTest, KindOptionReadsTaglessFiles) {
  TempDir dir;
  // Eight zero bytes carry no tag, so dump cannot tell the kind on its own.
  writeBytes(dir / "old.qv7", GoldenBytes().i32(0).i32(0).bytes());
  const CliRun unnamed = runCli(dir, {"dump", (dir / "old.qv7").string()});
  EXPECT_EQ(unnamed.status, 1);
  EXPECT_TRUE(oneLine(unnamed.err)) << unnamed.err;
  const CliRun named = runCli(dir, {"dump", (dir / "old.qv7").string(), "--kind", "library"});
  EXPECT_EQ(named.status, 0) << named.err;
  // Read as a library, the tagless file dumps with hasHeader false.
  EXPECT_NE(named.out.find("\"hasHeader\": false"), std::string::npos) << named.out;
}

TEST(CliTest, KindOptionReadsAnOlderPanelFile) {
  TempDir dir;
  GoldenBytes older;
  // 700 records, each a flag byte, music bits and an id, in the older panel layout: 200 cue
  // buttons, then 500 zone buttons. The last, k = 699, is odd and divisible by 3, so it has flash
  // 0, music bits 4 and id 700.
  for (int k = 0; k < 200 + 500; ++k) older.u8(k % 2 == 0 ? 1 : 0).i32(k % 3 == 0 ? 4 : 0).i32(k + 1);
  writeBytes(dir / "panel.qv7", older.bytes());
  EXPECT_EQ(runCli(dir, {"dump", (dir / "panel.qv7").string()}).status, 1);
  const CliRun dump = runCli(dir, {"dump", (dir / "panel.qv7").string(), "--kind", "panel"});
  ASSERT_EQ(dump.status, 0) << dump.err;
  std::ofstream(dir / "panel.json") << dump.out;
  ASSERT_EQ(runCli(dir, {"pack", (dir / "panel.json").string(), "--out", (dir / "new.qv7").string()}).status, 0);

  PanelButtons current;
  ASSERT_TRUE(current.Read(readFileBytes(dir / "new.qv7").value()).hasHeader);
  PanelButtons legacy;
  legacy.Read(older.bytes());
  // Packing the dump must give the same buttons as reading the old bytes directly, and the result
  // must carry a header.
  EXPECT_EQ(current.toBytes(), legacy.toBytes());
  // Zone button 499 is button 49 of zone 9; with 8 buttons a page, 49 = 6 × 8 + 1 puts it on page
  // 6 as button 1.
  EXPECT_EQ(current.zones[9].pages[6][1].id, 700);
  EXPECT_EQ(current.zones[9].pages[6][1].flash, 0);
  EXPECT_EQ(current.zones[9].pages[6][1].musicBits, 4);
}

// Pack turns what the reader made of a legacy file into the current form holding the same records.
TEST(CliTest, KindOptionReadsTaglessPlaybackFiles) {
  GoldenBytes legacyCues;
  // Each case has a tagless file, the kind to name with --kind, the JSON list holding the records,
  // and the one record expected in it.
  legacyCues.i32(3).i32(1);                                // next number, one cue
  legacyCues.i32(3).i32(2);                                // number, two slots
  legacyCues.i32(2).i32(-5).i32(2).flag(true).flag(true);  // sequence, speed, music bits, active, music
  legacyCues.i32(0).i32(0).i32(1).flag(false).flag(false);
  legacyCues.i32(7).str8({'K', 0xF3, 0xB3, 'k', 'o'});  // speed, name in the legacy code page
  GoldenBytes legacySequences;
  legacySequences.i32(4).i32(1);                               // next number, one sequence
  legacySequences.i32(4).i32(1);                               // number, one scene
  legacySequences.i32(1).i32(10).u8(99).u8(0).i32(0).i32(15);  // one status (channel, value, kind, fine), time
  legacySequences.flag(true).str8({'S', 't', 'a', 'r', 'y'});  // fade, name
  const struct {
    const char* kind;
    Bytes bytes;
    const char* list;
    const char* record;
  } cases[] = {
      {"cues", legacyCues, "cues",
       R"({"number":3,"slotProps":[{"sequenceNumber":2,"speed":-5,"musicBits":2,"active":true,"music":true,
       "intensity":1.0},{"sequenceNumber":0,"speed":0,"musicBits":1,"active":false,"music":false,"intensity":1.0},
       {},{},{},{},{},{},{},{},{},{},{},{},{},{}],"genAmplitude":1.0,"genSpeed":1.0,"speed":7,"name":"Kółko",
       "intensity":1.0})"},
      {"sequences", legacySequences, "sequences",
       R"({"number":4,"scenes":[{"statuses":[[10,{"value":99,"kind":0,"fineChannel":0,"pairRole":0,"partner":0}]],
       "generators":[],"time":15}],"fade":true,"name":"Stary"})"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    writeBytes(dir / "old.qv7", c.bytes);
    EXPECT_EQ(runCli(dir, {"dump", (dir / "old.qv7").string()}).status, 1) << c.kind;
    const CliRun dump = runCli(dir, {"dump", (dir / "old.qv7").string(), "--kind", c.kind});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const Json json = Json::parse(dump.out);
    EXPECT_EQ(json["hasHeader"], false);
    EXPECT_EQ(json["version"], 0);
    // Fields the legacy records lack (genAmplitude, genSpeed, intensity) are expected at 1.0.
    Json record = Json::parse(c.record);
    // {} stands for a slot the file does not hold.
    if (record.contains("slotProps"))
      for (Json& slot : record["slotProps"])
        if (slot.empty()) slot = toJson(LuSeqEngProp{});
    EXPECT_EQ(json[c.list], Json::array({record})) << dump.out;

    std::ofstream(dir / "old.json") << dump.out;
    ASSERT_EQ(runCli(dir, {"pack", (dir / "old.json").string(), "--out", (dir / "new.qv7").string()}).status, 0);
    const Bytes current = readFileBytes(dir / "new.qv7").value();
    // The packed file carries a tag, so its kind is detected without a hint, and its records must
    // match the legacy dump.
    const Json again = dumpDataFile(current, dataFileKindOf(current).value());
    EXPECT_EQ(again["hasHeader"], true);
    EXPECT_EQ(again[c.list], json[c.list]);
  }
}

TEST(CliTest, RejectedGeneratorsFileExitsOneWithTheReadersMessage) {
  // A wrong tag, no tag, and the right tag with version 2; the first two fail on the format and
  // the third inside the list loader.
  const std::pair<Bytes, const char*> cases[] = {
      {GoldenBytes().tag("qv7 gex").i32(1).i32(0), "unsupported 'generators.qv7' file format"},
      {GoldenBytes().i32(1).i32(0).i32(0), "unsupported 'generators.qv7' file format"},
      {GoldenBytes().tag("qv7 gen").i32(2).i32(0), "LuGenList::load: unsupported file format"},
  };
  TempDir dir;
  for (const auto& [bytes, message] : cases) {
    writeBytes(dir / "generators.qv7", bytes);
    const CliRun run = runCli(dir, {"dump", (dir / "generators.qv7").string(), "--kind", "generators"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(oneLine(run.err)) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    // A failed dump prints nothing to stdout, so no partial JSON reaches a pipe.
    EXPECT_EQ(run.out, "");
  }
}

TEST(CliTest, FailuresExitOneWithOneLineAndUsageErrorsExitTwo) {
  TempDir dir;
  // bad.json is well-formed JSON but gives start as a boolean; broken.json is not JSON at all.
  std::ofstream(dir / "bad.json") << R"({"kind":"club","fixtures":[{"start":true}]})";
  std::ofstream(dir / "broken.json") << "{";
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"dump", (dir / "missing.qv7").string()}, 1},
      {{"dump", dir.path().string()}, 1},
      {{"pack", (dir / "missing.json").string(), "--out", (dir / "x").string()}, 1},
      {{"pack", (dir / "bad.json").string(), "--out", (dir / "x").string()}, 1},
      {{"pack", (dir / "broken.json").string(), "--out", (dir / "x").string()}, 1},
      {{"pack", (dir / "bad.json").string()}, 2},
      {{"dump", "x", "--kind", "poster"}, 2},
      {{"frobnicate"}, 2},
      {{}, 2},
  };
  for (const auto& c : cases) {
    const CliRun run = runCli(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(oneLine(run.err)) << run.err;
  }
  // No failing pack may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

}  // namespace
