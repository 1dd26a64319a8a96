// Importing fixture definitions: a 200-channel definition of moving-head-like channels, each with
// a handful of capabilities, parsed and its mode turned into a device type. The goal is at least
// 1,000 definitions a second.
#include <benchmark/benchmark.h>

#include <string>

#include "library/QxfImport.h"

namespace {

constexpr int kChannels = 200;

std::string capabilities(int count) {
  std::string text;
  const int width = 256 / count;
  for (int i = 0; i < count; ++i)
    text += "  <Capability Min=\"" + std::to_string(i * width) + "\" Max=\"" + std::to_string(i * width + width - 1) +
            "\" Preset=\"ColorMacro\" Res1=\"#ff8000\">Slot " + std::to_string(i) + "</Capability>\n";
  return text;
}

// Every tenth channel is one of the functions a type holds; the rest are generic channels.
std::string largeDefinition() {
  static const char* const kGroups[] = {"Pan",  "Tilt",  "Intensity", "Shutter",     "Colour",
                                        "Gobo", "Prism", "Beam",      "Maintenance", "Speed"};
  std::string channels, mode;
  for (int i = 0; i < kChannels; ++i) {
    const std::string name = "Channel " + std::to_string(i + 1);
    const char* group = i % 10 == 0 ? kGroups[(i / 10) % 10] : "Effect";
    channels += " <Channel Name=\"" + name + "\">\n  <Group Byte=\"0\">" + group + "</Group>\n" + capabilities(8) +
                " </Channel>\n";
    mode += "  <Channel Number=\"" + std::to_string(i) + "\">" + name + "</Channel>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FixtureDefinition>\n <Manufacturer>Bench</Manufacturer>\n"
         " <Model>Large</Model>\n" +
         channels + " <Mode Name=\"Full\">\n" + mode + " </Mode>\n</FixtureDefinition>\n";
}

void ImportLargeDefinition(benchmark::State& state) {
  const std::string text = largeDefinition();
  for (auto _ : state) {
    const auto definition = parseQxf(text);
    auto imported = importQxfMode(*definition, 0, "large.qxf");
    benchmark::DoNotOptimize(imported->device.name.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["definitions"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["fileBytes"] = static_cast<double>(text.size());
}
BENCHMARK(ImportLargeDefinition)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
