#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "playback/manual/ManualStrips.h"
#include "playback/manual/frDimmerStrip.h"

// The strips of a LuStripGroup side by side, strip k bound to the group's strip k; those the first
// fixture lacks are hidden and take no room. Prefixes and labels as for TDimmerStrip, one per
// strip of the group.
class TStripRow : public QWidget {
  Q_OBJECT

 public:
  struct Names {
    QString prefix;
    QString label;
  };

  // perLine: strips in one line before the next line starts.
  TStripRow(LuStripGroup& group, const std::vector<Names>& names, QWidget* parent, int perLine = 16);

  void showViews(const std::vector<DimmerStripView>& views);
  TDimmerStrip* strip(std::size_t index) const { return index < strips_.size() ? strips_[index] : nullptr; }

 private:
  std::vector<TDimmerStrip*> strips_;
};
