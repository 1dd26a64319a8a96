// The control panel's 50 ms update with every one of its 320 cue and 1280 sequence buttons
// assigned: the panel's view read under the DMX space's lock, then the window repainting what
// changed. A zone's intensity and the lit cue change every update, as they do during a show.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdint>
#include <string>

#include "live/Panel.h"
#include "live/fDirectAccess.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

namespace {

struct FullPanel {
  FullPanel() {
    for (std::int32_t i = 0; i < 80; ++i) {
      LuSequence sequence;
      sequence.name = "Sequence " + std::to_string(i + 1);
      sequence.AddScene(LuScene{});
      store.AddSequence(sequence);
    }
    for (std::int32_t i = 0; i < 40; ++i) {
      LuCue cue;
      cue.name = "Cue " + std::to_string(i + 1);
      store.AddCue(cue);
    }
    PanelButtons buttons;
    for (std::size_t page = 0; page < kPanelPages; ++page) {
      for (std::size_t cell = 0; cell < kCueCells; ++cell)
        buttons.cueButtons.pages[page][cell].id = static_cast<std::int32_t>((page * kCueCells + cell) % 40 + 1);
      for (std::size_t zone = 0; zone < kZones; ++zone)
        for (std::size_t row = 0; row < kZoneRows; ++row)
          buttons.zones[zone].pages[page][row].id = static_cast<std::int32_t>((zone * kZoneRows + row) % 80 + 1);
    }
    panel.ReadPanel(buttons.toBytes());
  }

  // What a running show changes between two updates.
  void step(std::int64_t n) {
    const LuDmxSpace::Guard locked = space.lock();
    locked->liveCue.slotOverride[0] = true;
    locked->liveCue.slotOverridePercent[0] = static_cast<std::int32_t>(n % 100);
  }

  LuSeque store;
  LuDmxSpace space;
  ZoneNames names;
  LuPanel panel{store, space, names};
};

void PanelModelUpdate(benchmark::State& state) {
  FullPanel full;
  std::int64_t n = 0;
  for (auto _ : state) {
    full.step(++n);
    benchmark::DoNotOptimize(full.panel.Update());
  }
}
BENCHMARK(PanelModelUpdate)->Unit(benchmark::kMicrosecond);

void PanelWindowUpdate(benchmark::State& state) {
  FullPanel full;
  LuCueListPicker picker;
  TDirectAccessForm form(full.panel, full.store, picker, [] {}, nullptr);
  form.resize(1500, 700);
  form.show();
  QCoreApplication::processEvents();
  std::int64_t n = 0;
  for (auto _ : state) {
    full.step(++n);
    if (n % 10 == 0) full.panel.PressCue(static_cast<std::size_t>(n / 10 % kCueCells));
    form.updatePanel();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(PanelWindowUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
