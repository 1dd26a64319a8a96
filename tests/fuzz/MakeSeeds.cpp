// Writes a starting corpus for each reader: current and legacy files using every field.
#include <cstdio>
#include <filesystem>

#include "library/FileBytes.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

bool seed(const fs::path& folder, const char* name, const Bytes& bytes) {
  fs::create_directories(folder);
  return replaceFile(folder / name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const LuLibrary library = sampleLibrary();
  const Bytes legacyClub =
      GoldenBytes().i32(1).i32(1).i32(9).str8({'A', 0xA3}).raw(Bytes(3)).i32(0).i32(0).i32(0).bytes();
  const Bytes legacyDevice = GoldenBytes().i32(1).str8({'P', 0xB3}).i32(1).str8({'x'}).block({1}).i32(0).bytes();
  const bool ok =
      seed(root / "library", "sample.qv7", library.toBytes()) &&
      seed(root / "library", "empty.qv7", LuLibrary{}.toBytes()) &&
      seed(root / "dev", "rich.dev", deviceFileBytes(richDevice())) && seed(root / "dev", "legacy.dev", legacyDevice) &&
      seed(root / "club", "sample.qv7", library.club.toBytes()) && seed(root / "club", "legacy.qv7", legacyClub) &&
      seed(root / "groups", "sample.qv7", sampleGroups().toBytes());
  return ok ? 0 : 1;
}
