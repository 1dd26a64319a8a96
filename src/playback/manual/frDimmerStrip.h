#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>

#include "controls/PTrackBar.h"
#include "playback/manual/ManualDimmer.h"
#include "playback/manual/ManualStrips.h"

// One fader strip: the channel's value, a vertical bar 0-255 captioned with the function's name
// and the mode button ("Auto", "Man", "PRG"). It only reports what the user does; bindTo sends
// that to a strip of a LuStripGroup, windows that combine bars listen to the signals instead.
// Object names are the prefix and "TBar", "Btn", "Label" ("Optic1TBar"); accessible names are
// the label, with the function's name once bound, so they stay unique in a window.
class TDimmerStrip : public QWidget {
  Q_OBJECT

 public:
  TDimmerStrip(const QString& prefix, const QString& label, QWidget* parent);

  // Strip index of the group follows this strip.
  void bindTo(LuStripGroup& group, std::size_t index);
  // Paints the refreshed view; parts that did not change are left alone.
  void showView(const DimmerStripView& view);

  TPTrackBar& bar() const { return *bar_; }
  QPushButton& modeButton() const { return *modeBtn_; }

 Q_SIGNALS:
  void moved(int position);
  void autoPressed();
  void autoReleased();

 private:
  void nameControls(const QString& function);

  QString label_;
  QLabel* valueLabel_;
  TPTrackBar* bar_;
  QPushButton* modeBtn_;
  std::optional<DimmerStripView> shown_;
  bool painting_ = false;
};
