#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <QString>

#include "live/PanelView.h"

// A zone's name cell: the zone's intensity bar on its left edge and the lock marker at its foot.
// A click opens the zone dialog and the context menu renames; the lock is its checked state.
class TZoneNameCell : public QAbstractButton {
  Q_OBJECT

 public:
  TZoneNameCell(QString label, QWidget* parent);

  // Changes only what differs, so an unchanged cell is not repainted.
  void showZone(const ZoneView& zone);
  const QString& name() const { return name_; }
  QSize sizeHint() const override;

 Q_SIGNALS:
  void renameRequested(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void nextCheckState() override {}

 private:
  QString label_;
  QString name_;
  bool overridden_ = false;
  int intensity_ = -1;
};
