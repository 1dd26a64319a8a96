// A full write of the largest module image (4 MiB less one byte: 16384 blocks) over USB to the
// simulator on a pseudo-terminal, stepped by the real timer at the 15 ms write interval, as the
// module window programs a module. The time is bounded by the step: about 16386 × 15 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "app/ShowRunner.h"
#include "module/ModuleTransfer.h"
#include "output/LuUsb.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::uint8_t> largestImage() {
  std::vector<std::uint8_t> image(ModuleTransfer::kMaxImageBytes + 1);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return image;
}

void FullUsbWrite(benchmark::State& state) {
  const TempDir dir;
  const SimProcess sim(dir / "ttyDMX", {"--channels", "1024"});
  auto usb = std::make_shared<LuUsb>([&sim] { return std::vector<std::string>{sim.path()}; });
  LuDmxSpace space;
  ShowRunner runner(space, OutputLinks(usb, NewLanLink()));
  if (runner.Links().SearchSerial() != ModuleLink::Usb) {
    state.SkipWithError("the simulator did not answer");
    return;
  }
  runner.LinksFound();
  runner.Start();
  ModuleTransfer transfer({*usb, nullptr, dir.path()}, runner.Loan());
  transfer.Open();
  const auto image = largestImage();
  const std::int32_t blocks = static_cast<std::int32_t>(image.size() / 256);
  for (auto _ : state) {
    transfer.StartProgramming({image, blocks, image_layout::eraseUnitsFor(blocks)});
    while (transfer.Busy()) std::this_thread::sleep_for(20ms);
    if (transfer.TakeResult() != TransferResult::None) state.SkipWithError("the write failed");
  }
  runner.Stop();
  state.counters["blocks"] = blocks;
  state.counters["s_per_block"] = benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsRate |
                                                                                      benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(FullUsbWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
