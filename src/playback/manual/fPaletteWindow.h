#pragma once

#include <QString>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "playback/engine/DmxSpace.h"
#include "playback/manual/ManualFunctions.h"
#include "playback/manual/ManualPalette.h"
#include "playback/manual/fManualWindow.h"
#include "playback/manual/frPalette.h"

// The Colour, Gobo and Effect windows: one page per wheel, each shown only when the first
// fixture's type has that wheel; the tab bar shows only while there are two.
class TPaletteWindow : public TManualWindow {
  Q_OBJECT

 public:
  struct Page {
    Wheel wheel;
    QString prefix;   // object names of the page's controls
    QString caption;  // the tab and the slots' accessible names
  };

  TPaletteWindow(ManualWindow kind, LuDmxSpace& space, const std::vector<Page>& pages, QWidget* owner);

  TPaletteFrame* page(std::size_t index) const { return index < frames_.size() ? frames_[index] : nullptr; }

 protected:
  bool takeSelection(const FixtureSelection& selection) override;
  void refresh() override;

 private:
  std::vector<std::unique_ptr<LuPaletteControl>> controls_;
  std::vector<TPaletteFrame*> frames_;
  QTabWidget* tabs_;
};
