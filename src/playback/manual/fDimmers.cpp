/*
 * Lays out one TStripRow over the dimmer-list strips and pushes their views to it on refresh.
 */
#include "playback/manual/fDimmers.h"

#include <QVBoxLayout>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frStripRow.h"

namespace {

std::vector<TStripRow::Names> dimmerNames(std::size_t count) {
  std::vector<TStripRow::Names> names;
  for (std::size_t k = 1; k <= count; ++k)
    names.push_back({QStringLiteral("Dimmer%1").arg(k), tr8("Dimmer") + QStringLiteral(" %1").arg(k)});
  return names;
}

}  // namespace

TDimmersForm::TDimmersForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Dimmers, owner), strips_(dimmerListStrips(space)) {
  setObjectName(QStringLiteral("TDimmersForm"));
  row_ = new TStripRow(strips_, dimmerNames(strips_.size()), this);
  auto* layout = new QVBoxLayout(this);
  // A fixed size constraint makes the window follow the row's size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(row_);
  TranslateForm(this);
}

void TDimmersForm::refresh() { row_->showViews(strips_.refresh()); }
