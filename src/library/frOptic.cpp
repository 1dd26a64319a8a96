/*
 * Lays out four TDimmerGroups in a column, each bound to one of the optic's dimmers through its
 * own LuDimmerEdit in edits_. The groups keep references to these bindings, which live as long as
 * the frame does. refreshFromType refreshes each group in turn.
 */
#include "library/frOptic.h"

#include <QVBoxLayout>

#include "controls/fTranslate.h"
#include "library/Optic.h"
#include "library/fEditDone.h"
#include "library/frDimmerGroup.h"

TOpticFrame::TOpticFrame(LuOptic& optic, QWidget* parent)
    : TDevicePage(parent),
      edits_{LuDimmerEdit(optic.optic1), LuDimmerEdit(optic.optic2), LuDimmerEdit(optic.optic3),
             LuDimmerEdit(optic.optic4)} {
  setObjectName("TOpticFrame");
  // Translated before the groups are made, as TDimmerGroup requires.
  TranslateForm(this);
  static constexpr std::array<const char*, 4> kCaptions = {"Optic 1", "Optic 2", "Optic 3", "Optic 4"};
  const std::array<const LuDimmer*, 4> optics = {&optic.optic1, &optic.optic2, &optic.optic3, &optic.optic4};
  auto* column = new QVBoxLayout(this);
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    // Object-name prefixes run from "Optic1" to "Optic4", counting the index from 1.
    const QString prefix = QStringLiteral("Optic%1").arg(i + 1);
    groups_[i] = new TDimmerGroup(kCaptions[i], prefix, kDimmerGroupFields, edits_[i], *optics[i], this);
    column->addWidget(groups_[i]);
  }
  // The stretch keeps the groups packed at the top.
  column->addStretch();
}

TOpticFrame::~TOpticFrame() { TakePendingEdit(*this); }

void TOpticFrame::refreshFromType() {
  for (TDimmerGroup* group : groups_) group->refresh();
}
