/*
 * Builds program data from JSON sources with buildProgramData and checks both the files it writes
 * and the errors it raises. SetUp writes kSources into a data folder, together with a real BMP
 * copied from the source tree. One test loads the generated demo project and reads back its
 * scenes, cue, panel and groups. The other edits one source at a time into a mistake and checks
 * that the SourceError names that file and place. Start channels in the sources count from 1,
 * while ValueOf, StatusOf and GeneratorOf take 0-based channels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "cli/LoadProject.h"
#include "datagen/ProgramData.h"
#include "datagen/Sources.h"
#include "installation/Groups.h"
#include "live/PanelFile.h"
#include "support/TestFiles.h"

namespace {

// Two types, a figure and a small show over them: two 4-channel PARs at 1 and 5 and an 8-bit
// head with inverted pan at 513.
const std::map<std::string, std::string> kSources = {
    {"library/par.json",
     R"({"name": "PAR", "picture": "pictures/icon.bmp", "intensity": {"active": true, "channel": 1, "name": "Dimmer"},
         "colour2": {"active": true, "colour1": {"active": true, "channel": 2, "name": "Red"},
                     "colour2": {"active": true, "channel": 3, "name": "Green"},
                     "colour3": {"active": true, "channel": 4, "name": "Blue"}}})"},
    {"library/head.json",
     R"({"name": "Head", "picture": "pictures/icon.bmp",
         "panTilt": {"active": true, "panCoarse": 1, "tiltCoarse": 2}, "intensity": {"active": true, "channel": 3}})"},
    {"generators.json",
     R"({"kind": "generators", "presets": [{"name": "Circle", "pan": {"enabled": true, "amplitude": 40, "speed": 20},
         "tilt": {"enabled": true, "amplitude": 40, "speed": 20, "phase": 90}}]})"},
    {"demo/club.json",
     R"({"fixtures": [{"type": "PAR", "name": "PAR", "count": 2, "start": 1},
                      {"type": "Head", "name": "Head", "start": 513, "page": 1, "panInvert": true}]})"},
    {"demo/groups.json", R"({"groups": [{"name": "PARs", "members": ["PAR 1", "PAR 2"]}]})"},
    {"demo/sequences.json",
     R"({"sequences": [{"name": "Look", "scenes": [
         {"time": 10, "set": [{"fixtures": "PARs", "levels": {"Dimmer": 255}},
                              {"fixtures": "Head", "panTilt": [32768, 16384], "figure": "Circle"}]},
         {"time": 30, "set": [{"fixtures": "PAR 2", "rgb": [255, 0, 0]}]}]}]})"},
    {"demo/cues.json",
     R"({"cues": [{"name": "Cue", "speed": 10, "slots": [null, {"sequence": "Look", "speed": -30}]}]})"},
    {"demo/panel.json", R"({"cueButtons": [["Cue"]], "zones": [[["Look"]]]})"},
    {"demo/qv7.cnf", "[MAIN PAGE CONTORL]\nPages=2\n"},
};

class DataSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"library", "pictures", "demo"}) std::filesystem::create_directories(data() / folder);
    // Every picture path in the sources points at this copy, so a case can redirect it to another
    // file.
    std::filesystem::copy_file(std::filesystem::path(LUMETRA_DATA_SOURCES) / "pictures/par-rgb.bmp",
                               data() / "pictures/icon.bmp");
    for (const auto& [name, text] : kSources) write(name, text);
  }

  std::filesystem::path data() const { return dir / "data"; }
  std::filesystem::path out() const { return dir / "out"; }

  // Truncates, so restoring a source leaves none of an edit's text behind.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(data() / name, std::ios::binary | std::ios::trunc) << text;
  }

  TempDir dir;
};

TEST_F(DataSourcesTest, RecordScenesAsTheSequenceEditorDoes) {
  ASSERT_NO_THROW(buildProgramData(data(), out()));
  ProjectData project = loadProject(out() / "demo").value();
  // Two PARs come from count 2, plus one head. Index 1 is PAR 2, at start 5.
  ASSERT_EQ(project.club.count(), 3u);
  EXPECT_EQ(project.club.at(1)->start, 5);
  ASSERT_EQ(project.store.sequences.size(), 1u);
  const LuSequence& look = *project.store.sequences[0];
  ASSERT_EQ(look.SceneCount(), 2u);
  // PAR 2 starts at 5, so its dimmer, channel 1, is index 4, and its red, channel 2, is 1-based
  // channel 6, index 5.
  const LuScene& first = look.SceneAt(0);
  const LuScene& second = look.SceneAt(1);
  EXPECT_EQ(first.time, 10u);
  EXPECT_EQ(second.time, 30u);
  // PAR 2's red, set in the second scene only, is added to the first at 0.
  EXPECT_EQ(first.ValueOf(5), 0);
  EXPECT_EQ(second.ValueOf(5), 255);
  // The second scene starts as a copy of the first.
  EXPECT_EQ(second.ValueOf(4), 255);
  // The head at 513 has pan at index 512 and tilt at 513. Inverting 32768 as 65535 - 32768 = 32767
  // gives the high byte 0x7F, which the 8-bit head keeps. Tilt 16384 gives 0x40.
  const LuChStatus pan = second.StatusOf(512);
  EXPECT_EQ(pan.value, 0x7F);  // 32768 inverted
  EXPECT_EQ(pan.pairRole, LuChStatus::kPan);
  EXPECT_EQ(pan.partner, 513);
  EXPECT_EQ(second.StatusOf(513).value, 0x40);
  // The figure holds in both scenes because the second starts as a copy. Pan's generator is
  // inverted together with the fixture's panInvert, and tilt keeps the preset's phase of 90.
  for (const LuScene* scene : {&first, &second}) {
    EXPECT_TRUE(scene->GeneratorOf(512).enabled && scene->GeneratorOf(513).enabled);
    EXPECT_TRUE(scene->GeneratorOf(512).invert);
    EXPECT_FALSE(scene->GeneratorOf(513).invert);
    EXPECT_EQ(scene->GeneratorOf(513).phase, 90);
  }

  ASSERT_EQ(project.store.cues.size(), 1u);
  const LuCue& cue = project.store.cues[0];
  // The null first slot maps to sequence number 0.
  EXPECT_EQ(cue.slotProps[0].sequenceNumber, 0);
  EXPECT_EQ(cue.slotProps[1].sequenceNumber, look.number);
  EXPECT_EQ(cue.slotProps[1].speed, -20);  // the cue's 10 and the slot's -30

  PanelButtons panel;
  panel.Load(out() / "demo/panel.qv7");
  // The panel names cue and sequence in panel.json; the written file refers to them by number.
  EXPECT_EQ(panel.cueButtons.pages[0][0].id, cue.number);
  EXPECT_EQ(panel.zones[0].pages[0][0].id, look.number);
  LuStoredGroups groups;
  groups.load(out() / "demo/groups.qv7");
  ASSERT_EQ(groups.groups.size(), 1u);
  // The group's members are stored as 1 and 5, the two PARs' start channels.
  EXPECT_EQ(groups.groups[0].members, (std::vector<std::int32_t>{1, 5}));
  EXPECT_EQ(groups.groups[0].picture, project.club.at(0)->type->picture);
}

TEST_F(DataSourcesTest, ReportTheFileAndPlaceOfAMistake) {
  struct Case {
    const char* file;
    std::string from;
    std::string to;
    const char* message;
  };
  // Worked cases: start 7 puts the head inside PAR 2's channels 5 to 8. Start 511 gives the head's
  // three channels 511 to 513, across 512. A slot speed of -120 plus the cue's 10 is -110, below
  // -100.
  const Case cases[] = {
      {"library/par.json", "pictures/icon.bmp", "generators.json", "generators.json is not a BMP file"},
      {"library/par.json", "pictures/icon.bmp", "pictures/none.bmp", "cannot read"},
      {"library/par.json", R"("name": "PAR")", R"("name": "Head")", ".name: \"Head\" names another type too"},
      {"library/head.json", R"(true, "panCoarse": 1, "tiltCoarse": 2}, "intensity": {"active": true)",
       R"(false, "panCoarse": 1, "tiltCoarse": 2}, "intensity": {"active": false)", ": no function is active"},
      {"library/head.json", "\"panCoarse\"", "\"panCourse\"", ".panTilt: unknown field \"panCourse\""},
      {"generators.json", "\"kind\": \"generators\"", "\"kind\": \"cues\"", ".kind: expected \"generators\""},
      {"demo/club.json", "\"start\": 513", "\"start\": 7", "Head at 7 overlaps another fixture"},
      {"demo/club.json", "\"start\": 513", "\"start\": 511", "Head at 511 overlaps another fixture or crosses"},
      {"demo/club.json", "\"type\": \"Head\"", "\"type\": \"Spot\"", ".fixtures[1].type: no fixture type \"Spot\""},
      {"demo/groups.json", "\"PAR 2\"", "\"PAR 9\"", ".groups[0].members[1]: no fixture or group named \"PAR 9\""},
      {"demo/sequences.json", "\"Dimmer\": 255", "\"Zoom\": 255",
       ".scenes[0].set[0].levels.Zoom: no fixture here has a function named \"Zoom\""},
      {"demo/sequences.json", "\"Circle\"", "\"Square\"", "no figure named \"Square\""},
      {"demo/sequences.json", "\"panTilt\": [32768, 16384], ", "", ".figure: set \"panTilt\" of these fixtures first"},
      {"demo/sequences.json", "\"rgb\": [255, 0, 0]", "\"colour\": \"Red\"",
       ".colour: no fixture here has a wheel slot named \"Red\""},
      {"demo/sequences.json", "\"time\": 30", "\"time\": 0", ".scenes[1].time: expected at least 1 tick"},
      {"demo/cues.json", "\"sequence\": \"Look\"", "\"sequence\": \"Gone\"", "no sequence named \"Gone\""},
      {"demo/cues.json", "\"speed\": -30", "\"speed\": -120", ".slots[1].speed plus the cue's speed: expected -100"},
      {"demo/panel.json", "[\"Cue\"]", "[\"Encore\"]", ".cueButtons[0][0]: no cue named \"Encore\""},
      {"demo/panel.json", "{\"cueButtons\"", "{\"cueButtons\" ::", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.to);
    std::string text = kSources.at(c.file);
    // Each from text must occur in the original source, so a case that no longer matches fails
    // here instead of testing nothing. Only the first occurrence is replaced.
    ASSERT_NE(text.find(c.from), std::string::npos);
    write(c.file, text.replace(text.find(c.from), c.from.size(), c.to));
    try {
      buildProgramData(data(), out());
      // Reaching this line means the mistake was built without an error.
      ADD_FAILURE() << "built";
    } catch (const SourceError& e) {
      const std::string message = e.what();
      // The message must begin with the path of the edited source file and contain the expected
      // place and reason.
      EXPECT_EQ(message.rfind((data() / c.file).string(), 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // Restores the edited file, so the next case starts from valid sources.
    write(c.file, kSources.at(c.file));
  }
}

}  // namespace
