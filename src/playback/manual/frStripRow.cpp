/*
 * Lays the strips of a LuStripGroup out in lines of perLine, each strip bound to the group index
 * it sits at; names beyond the group's size, and group strips beyond the names, get no strip.
 */
#include "playback/manual/frStripRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TStripRow::TStripRow(LuStripGroup& group, const std::vector<Names>& names, QWidget* parent, int perLine)
    : QWidget(parent) {
  auto* lines = new QVBoxLayout(this);
  lines->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* line = nullptr;
  for (std::size_t k = 0; k < names.size() && k < group.size(); ++k) {
    if (k % static_cast<std::size_t>(perLine) == 0) {
      line = new QHBoxLayout;
      line->setSpacing(2);
      line->addStretch();
      lines->addLayout(line);
    }
    auto* strip = new TDimmerStrip(names[k].prefix, names[k].label, this);
    strip->bindTo(group, k);
    // Hidden until the first refresh says the fixture has the function.
    strip->setVisible(false);
    // Inserting at count - 1 keeps the stretch last on the line, so the strips pack to the left in
    // their order.
    line->insertWidget(line->count() - 1, strip);
    strips_.push_back(strip);
  }
}

void TStripRow::showViews(const std::vector<DimmerStripView>& views) {
  for (std::size_t k = 0; k < strips_.size() && k < views.size(); ++k) strips_[k]->showView(views[k]);
}
