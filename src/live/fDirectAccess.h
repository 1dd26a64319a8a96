#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "live/Panel.h"
#include "live/PanelView.h"
#include "playback/cueeditor/CueListPicker.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class TPTrackBar;
class TPanelCell;
class TZoneNameCell;

// "Control panel": the operator's live console over the panel model. Every 50 ms while shown it
// reads the panel's view and repaints only the cells and bars that changed.
class TDirectAccessForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kUpdateMs = 50;

  // blackout runs the main window's "Blackout" action.
  TDirectAccessForm(LuPanel& panel, const LuSeque& store, LuCueListPicker& cuePicker,
                    std::function<void()> blackout, QWidget* owner);
  ~TDirectAccessForm() override;

  bool manualIntensity() const { return panel_.Mode() == IntensityMode::Manual; }
  // Re-captions every cell, as after a project load or a change in the cue editor.
  void refreshPanel();
  // The 50 ms update, also run at once after each press.
  void updatePanel();

 Q_SIGNALS:
  // What plays changed: the cue editor refreshes.
  void liveChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* makeMasterRow();
  QWidget* makeCueGroup();
  QWidget* makeSequenceGroup();
  QWidget* makeZoneColumn(std::size_t zone);
  void makeMenus();
  void connectMasters();

  void afterLiveChange(bool changed);
  void pickCue();
  void pickSequence();
  void cueMenu(std::size_t cell, QPoint at);
  void sequenceMenu(std::size_t zone, std::size_t row, QPoint at);
  void renameZone(std::size_t zone, QPoint at);
  void openZoneDialog(std::size_t zone);

  void paint(const PanelView& view);
  void paintZone(std::size_t zone, const ZoneView& view, const ZoneView* before);
  void paintMasters(const PanelView& view);
  void paintWidths(const PanelView& view);

  LuPanel& panel_;
  const LuSeque& store_;
  LuCueListPicker& cuePicker_;
  std::function<void()> blackout_;
  QTimer updateTimer_;
  std::optional<PanelView> shown_;

  TPTrackBar* intensityBar_ = nullptr;
  QToolButton* modeButton_ = nullptr;
  TPTrackBar* speedBar_ = nullptr;
  TPTrackBar* amplitudeBar_ = nullptr;
  std::array<QToolButton*, kPanelPages> cuePages_{};
  std::array<TPanelCell*, kCueCells> cueCells_{};
  QHBoxLayout* zoneColumns_ = nullptr;
  struct ZoneWidgets {
    QLabel* page = nullptr;
    TZoneNameCell* name = nullptr;
    QLabel* playing = nullptr;
    std::array<TPanelCell*, kZoneRows> cells{};
  };
  std::array<ZoneWidgets, kZones> zones_{};
  // The cell a menu was opened on, and where.
  std::size_t menuZone_ = 0;
  std::size_t menuCell_ = 0;
  QPoint menuAt_;
  QMenu* cueMenu_ = nullptr;
  QAction* removeCue_ = nullptr;
  QMenu* sequenceMenu_ = nullptr;
  QAction* flash_ = nullptr;
  QMenu* music_ = nullptr;
  std::array<QAction*, kMusicItems.size()> musicItems_{};
  QAction* removeSequence_ = nullptr;
};
