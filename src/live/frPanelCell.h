#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPoint>
#include <QString>

// One cue or sequence cell of the control panel: a button that acts on the mouse-down and its
// release, lit red with a lowered bevel. It is checkable only so that screen readers hear the
// lit state; the panel alone decides it.
class TPanelCell : public QAbstractButton {
  Q_OBJECT

 public:
  TPanelCell(QColor base, QString label, QWidget* parent);

  const QString& caption() const { return caption_; }
  // Changes only what differs, so an unchanged cell is not repainted.
  void showCell(const QString& caption, bool lit);
  QSize sizeHint() const override;

 Q_SIGNALS:
  void menuRequested(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void nextCheckState() override {}

 private:
  QColor base_;
  // Names the cell for a screen reader when it holds nothing, e.g. "Cue 3".
  QString label_;
  QString caption_;
};
