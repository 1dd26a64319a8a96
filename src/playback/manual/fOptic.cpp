/*
 * Builds the Optic window in code: a row of four named strips over the optic strip group, in a
 * fixed-size layout. Each refresh hands the group's views to the row.
 */
#include "playback/manual/fOptic.h"

#include <QVBoxLayout>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "playback/manual/frStripRow.h"

namespace {

std::vector<TStripRow::Names> opticNames() {
  std::vector<TStripRow::Names> names;
  for (int k = 1; k <= 4; ++k)
    names.push_back({QStringLiteral("Optic%1").arg(k), tr8("Optic") + QStringLiteral(" %1").arg(k)});
  return names;
}

}  // namespace

TOpticForm::TOpticForm(LuDmxSpace& space, QWidget* owner)
    : TManualWindow(ManualWindow::Optic, owner), strips_(opticStrips(space)) {
  setObjectName(QStringLiteral("TOpticForm"));
  row_ = new TStripRow(strips_, opticNames(), this);
  auto* layout = new QVBoxLayout(this);
  // SetFixedSize makes the window follow the row's size hint as strips show and hide.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(row_);
  TranslateForm(this);
}

void TOpticForm::refresh() { row_->showViews(strips_.refresh()); }
