/*
 * Builds a tabbed palette window with one control and one frame for each page. They are kept in
 * the same order in controls_, frames_ and the tabs, so index i means the same wheel in all three.
 * A selection change rebuilds only the frames whose control reports a new first fixture. Each tab
 * is then shown only when its wheel is present.
 */
#include "playback/manual/fPaletteWindow.h"

#include <QTabBar>
#include <QVBoxLayout>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"

TPaletteWindow::TPaletteWindow(ManualWindow kind, LuDmxSpace& space, const std::vector<Page>& pages,
                               QWidget* owner)
    : TManualWindow(kind, owner), tabs_(new QTabWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tabs_->setObjectName("WheelTabs");
  tabs_->setAccessibleName(tr8("Wheel pages"));
  // The bar is announced by its current tab, which the tab itself already is; Ctrl+Tab still
  // turns the pages.
  tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(tabs_);
  for (const Page& page : pages) {
    controls_.push_back(std::make_unique<LuPaletteControl>(space, page.wheel));
    auto* frame = new TPaletteFrame(*controls_.back(), page.wheel, page.prefix, tr8(fromQ(page.caption)), tabs_);
    frame->setObjectName(page.prefix + "Page");
    tabs_->addTab(frame, tr8(fromQ(page.caption)));
    frames_.push_back(frame);
  }
  TranslateForm(this);
}

bool TPaletteWindow::takeSelection(const FixtureSelection& selection) {
  bool firstChanged = false;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    // A frame is rebuilt only when its own control's first fixture changed; the other frames keep
    // their slots.
    if (!controls_[i]->update(selection)) continue;
    firstChanged = true;
    frames_[i]->rebuild();
  }
  // For example, with two pages of which only the first wheel is present, pagesShown is 1 and the
  // tab bar hides.
  int pagesShown = 0;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const bool shown = controls_[i]->shown();
    tabs_->setTabVisible(static_cast<int>(i), shown);
    pagesShown += shown ? 1 : 0;
  }
  // One wheel needs no tabs.
  tabs_->tabBar()->setVisible(pagesShown > 1);
  return firstChanged;
}

void TPaletteWindow::refresh() {
  // Hidden pages are skipped, so only the wheels present are read each tick.
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i]->shown()) frames_[i]->refresh();
}
