/*
 * Pushes a model value into a track bar with its signals blocked, then captions it with the
 * position the bar actually holds.
 */
#include "controls/ShowBar.h"

#include <QSignalBlocker>

#include "controls/GuiText.h"
#include "controls/PTrackBar.h"

void ShowBar(TPTrackBar& bar, int position, const char* caption) {
  const QSignalBlocker detached(bar);
  if (bar.Position() != position) bar.setPosition(position);
  const QString text = tr8(caption) + ":  " + QString::number(bar.Position());
  if (bar.Caption() != text) bar.setCaption(text);
}
