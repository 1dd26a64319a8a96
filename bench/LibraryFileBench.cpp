// Loading and saving library.qv7 for a large library: 1,000 fixture types, each with an icon the
// size the floor pages use, every third one a moving head with colour and gobo wheel pictures.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/FileBytes.h"
#include "library/Library.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

// 54 + 80 × 85 × 3 = 20,454 bytes per icon.
constexpr std::size_t kIconBytes = 54 + 80 * 85 * 3;  // an 80 x 85 24-bit BMP
// 54 + 32 × 32 × 3 = 3,126 bytes per wheel slot picture.
constexpr std::size_t kSlotBytes = 54 + 32 * 32 * 3;  // a 32 x 32 wheel slot

// Indices 0, 3, …, 999 give 334 rich devices and the other 666 are dimmer packs; the picture seed
// is i cut to a byte, so seeds repeat every 256 types.
LuLibrary largeLibrary() {
  LuLibrary library;
  for (int i = 0; i < 1000; ++i) {
    LuDevice type = i % 3 == 0 ? richDevice() : dimmerPack("Dimmer pack", 12);
    type.name += " " + std::to_string(i);
    type.picture = samplePicture(kIconBytes, static_cast<std::uint8_t>(i));
    if (i % 3 == 0) {
      for (LuGobo* wheel : {&type.colour1, &type.gobo1}) {
        // resize keeps up to eight existing slots, and the loop then overwrites the name, picture
        // and value of all eight, giving values 0, 16, …, 112.
        wheel->slots.resize(8);
        for (std::size_t s = 0; s < 8; ++s) {
          wheel->slots[s].name = "Slot " + std::to_string(s);
          wheel->slots[s].picture = samplePicture(kSlotBytes, static_cast<std::uint8_t>(s));
          wheel->slots[s].value = static_cast<std::int32_t>(s * 16);
        }
      }
    }
    library.add(type);
  }
  return library;
}

class LibraryFile : public benchmark::Fixture {
 public:
  // SetUp can run more than once on one fixture; the dir_ check builds and saves the library only
  // on the first call, so later runs reuse that file.
  void SetUp(benchmark::State&) override {
    if (!dir_) {
      dir_ = std::make_unique<TempDir>();
      library_ = largeLibrary();
      library_.save(path());
    }
  }
  std::filesystem::path path() const { return *dir_ / "library.qv7"; }
  std::int64_t fileSize() const { return static_cast<std::int64_t>(std::filesystem::file_size(path())); }

 protected:
  std::unique_ptr<TempDir> dir_;
  LuLibrary library_;
};

BENCHMARK_F(LibraryFile, Load)(benchmark::State& state) {
  for (auto _ : state) {
    LuLibrary loaded;
    loaded.load(path());
    benchmark::DoNotOptimize(loaded.devices.data());
  }
  // Throughput counts the saved file's size once per iteration.
  state.SetBytesProcessed(state.iterations() * fileSize());
  state.counters["fileBytes"] = static_cast<double>(fileSize());
}

BENCHMARK_F(LibraryFile, ParseFromMemory)(benchmark::State& state) {
  // The file is read once, outside the loop, so the loop times decoding only.
  const Bytes bytes = *readFileBytes(path());
  // The leading :: names the global LibraryFile type, not this fixture class of the same name.
  for (auto _ : state) {
    ::LibraryFile file = ::LibraryFile::read(bytes);
    benchmark::DoNotOptimize(file.devices.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Saving includes fsync, so the figure depends on the disk.
BENCHMARK_F(LibraryFile, Save)(benchmark::State& state) {
  // Each iteration rewrites the same file in the temporary directory.
  for (auto _ : state) benchmark::DoNotOptimize(library_.save(path()));
  state.SetBytesProcessed(state.iterations() * fileSize());
}

BENCHMARK_F(LibraryFile, SerializeToMemory)(benchmark::State& state) {
  for (auto _ : state) {
    // Only the in-memory encoding is timed; the byte count still uses the on-disk file size.
    const Bytes bytes = library_.toBytes();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * fileSize());
}

}  // namespace

BENCHMARK_MAIN();
