/*
 * Damages sample files of four kinds (library, device type, club, groups) and loads each one into
 * a model that already holds other data. One test feeds every prefix of each sample and checks
 * that the number of records loaded never exceeds the whole file's count and, for all kinds except
 * dev, never falls as the cut moves later. The other flips one byte at a time in three ways, so a
 * reader that crashes or throws fails the run. Each Kind bundles the sample bytes with a load
 * function that reports a record count.
 */
#include <gtest/gtest.h>

#include <functional>

#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Device.h"
#include "library/Library.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

struct Kind {
  const char* name;
  Bytes sample;
  // Loads the file into a model that holds other data and reports how many records replaced it.
  std::function<std::size_t(const std::filesystem::path&)> load;
};

std::vector<Kind> kinds() {
  const LuLibrary library = sampleLibrary();
  return {
      {"library", library.toBytes(),
       [](const std::filesystem::path& path) {
         LuLibrary target = sampleLibrary();
         // Keeps what target held before loading, so each loaded device can be checked against it.
         const auto previous = target.devices;
         target.load(path);
         for (const auto& device : target.devices)
           for (const auto& old : previous) EXPECT_NE(device, old) << "read into a new list, swapped in whole";
         return target.count();
       }},
      {"dev", deviceFileBytes(richDevice()),
       [](const std::filesystem::path& path) {
         const auto device = LuLibrary::importType(path);
         EXPECT_TRUE(device) << "a readable file always gives a type to edit";
         // The count is 1 only when the imported type matches richDevice exactly, so for dev it is
         // a match flag, not a record count.
         return std::size_t{device == richDevice()};
       }},
      {"club", sampleClub(library).toBytes(),
       [library](const std::filesystem::path& path) {
         LuClub club = sampleClub(library);
         club.load(path, library.devices);
         club.rebuildBlackout();
         club.usage();
         // Runs the blackout rebuild, the usage count and the free-address search on whatever was
         // loaded, so a partly read club is exercised beyond the reader itself.
         for (const auto& fixture : club.fixtures) club.findFreeAddress(*fixture->type, fixture->start);
         return club.count();
       }},
      {"groups", sampleGroups().toBytes(),
       [](const std::filesystem::path& path) {
         LuStoredGroups groups = sampleGroups();
         // The extra empty group means a load that merged instead of replacing would report a
         // wrong size.
         groups.groups.push_back({});
         groups.load(path);
         return groups.groups.size();
       }},
  };
}

TEST(DamagedFilesTest, EveryTruncationLoadsWhatComesBeforeTheCut) {
  TempDir dir;
  for (const Kind& kind : kinds()) {
    // The comma expression writes the file first and then passes its path to load.
    const std::size_t whole = kind.load((writeBytes(dir / "whole", kind.sample), dir / "whole"));
    std::size_t previous = 0;
    // Lengths run from 0 to size−1, so every proper prefix is tried and the whole sample only once
    // above.
    for (std::size_t length = 0; length < kind.sample.size(); ++length) {
      writeBytes(dir / "cut", Bytes(kind.sample.begin(), kind.sample.begin() + static_cast<std::ptrdiff_t>(length)));
      const std::size_t loaded = kind.load(dir / "cut");
      EXPECT_LE(loaded, whole) << kind.name << " cut at " << length;
      // The dev count is only 0 or 1, so it is left out of the check that the count never falls as
      // the cut moves later.
      if (std::string_view(kind.name) != "dev") {
        EXPECT_GE(loaded, previous) << kind.name << " cut at " << length;
      }
      previous = loaded;
    }
    // previous now holds the size−1 prefix, whose last record is cut short, so it must load fewer
    // than the whole file.
    EXPECT_LT(previous, whole) << kind.name << ": a record cut short is dropped";
  }
}

TEST(DamagedFilesTest, FlippedBytesNeverCrashTheReaders) {
  TempDir dir;
  for (const Kind& kind : kinds()) {
    for (std::size_t at = 0; at < kind.sample.size(); ++at) {
      // Each byte is XORed with the low bit, the high bit and all bits; the EXPECTs inside the
      // load functions still apply to the damaged data.
      for (const int flip : {0x01, 0x80, 0xFF}) {
        Bytes damaged = kind.sample;
        damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ flip);
        writeBytes(dir / "damaged", damaged);
        kind.load(dir / "damaged");
      }
    }
  }
}

}  // namespace
