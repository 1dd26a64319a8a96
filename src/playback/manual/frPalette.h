#pragma once

#include <QString>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "library/Gobo.h"
#include "playback/manual/ManualFunctions.h"
#include "playback/manual/ManualPalette.h"
#include "playback/manual/frDimmerStrip.h"

// One wheel page: the first fixture's slot pictures, 8 to a column, empty frames for the rest,
// and the strips of the wheel channel and its two controllers. Slot buttons are named
// "<prefix>Slot<k>Btn" and carry the page and slot in their accessible names.
class TPaletteFrame : public QWidget {
  Q_OBJECT

 public:
  TPaletteFrame(LuPaletteControl& control, Wheel wheel, const QString& prefix, const QString& caption, QWidget* parent);

  // The first fixture changed: its pictures and names replace the old ones.
  void rebuild();
  void refresh();
  QToolButton* slotButton(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }

 private:
  void clicked(std::size_t slot);

  LuPaletteControl& control_;
  Wheel wheel_;
  QString caption_;
  std::array<QToolButton*, LuGobo::maxSlots> slots_{};
  std::array<TDimmerStrip*, 3> strips_{};
};
