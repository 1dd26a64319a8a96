// Runs a fuzz target over stored inputs without libFuzzer, so the suite replays the corpus with
// any compiler: every argument is a file or a folder of files.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "common/FileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  int inputs = 0;
  const auto run = [&](const std::filesystem::path& file) {
    const auto bytes = readFileBytes(file);
    if (!bytes) return;
    LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
    ++inputs;
  };
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i])) run(entry.path());
    } else {
      run(argv[i]);
    }
  }
  std::printf("%d inputs\n", inputs);
  return inputs > 0 ? 0 : 1;
}
