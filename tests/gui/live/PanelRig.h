#pragma once

#include <QTest>
#include <memory>
#include <string>

#include "live/FlashMemory.h"
#include "live/Panel.h"
#include "live/fDirectAccess.h"
#include "live/frPanelCell.h"
#include "playback/engine/CueHooks.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

// The control panel over a store of three sequences (1 "Wash", 2 "Chase", 3 "Strobe") and two
// cues (1 "Show": Wash in zone 1, Chase in zone 2; 2 "Dark": Strobe in zone 3), with cue 1 on
// cell 1 and cue 2 on cell 2. The flash memory starts and ends empty.
struct PanelRig {
  PanelRig();
  ~PanelRig();

  template <class Widget = TPanelCell>
  Widget& child(const QString& name) {
    return *form->findChild<Widget*>(name);
  }
  TPanelCell& cueCell(int cell) { return child(QStringLiteral("CueCell%1").arg(cell)); }
  TPanelCell& seqCell(int zone, int row) { return child(QStringLiteral("SeqCell%1_%2").arg(zone).arg(row)); }
  std::int32_t playing(std::size_t zone) { return space.lock()->liveCue.engines[zone].sequenceNumber; }
  std::int32_t liveCue() { return space.lock()->liveCue.number; }

  LuSeque store;
  LuDmxSpace space;
  ZoneNames names;
  std::unique_ptr<LuPanel> panel;
  LuCueListPicker picker;
  int blackouts = 0;
  std::unique_ptr<TDirectAccessForm> form;
};
