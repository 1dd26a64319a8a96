#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "playback/cueeditor/CueEditor.h"
#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"

namespace Ui {
class TCueForm;
}
class TCueRow;

// "Cue": builds stored cues on the live cue, so every change is seen at once, one row per slot.
class TCueForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 30;

  // keepIntensity: the panel's intensity mode is manual; playing: the main window's "Play" is on.
  TCueForm(LuDmxSpace& space, LuSeque& store, std::filesystem::path cueFile, std::function<bool()> keepIntensity,
           std::function<bool()> playing, QWidget* owner);
  ~TCueForm() override;

  void refreshNow();

 Q_SIGNALS:
  // The direct access panel redraws its cue buttons.
  void panelChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void connectStore();
  void connectBars();
  void addRows();
  void connectRow(std::size_t slot, TCueRow& row);
  void after(const CueEditOutcome& outcome);
  void save();
  void saveAs();
  void rename();
  void remove();
  void paint(const CueEditorView& view);
  void paintGrid(const CueEditorView& view);

  std::unique_ptr<Ui::TCueForm> ui_;
  LuCueEditor editor_;
  std::function<bool()> keepIntensity_;
  std::function<bool()> playing_;
  std::array<TCueRow*, kCueSlots> rows_{};
  std::optional<CueEditorView> shown_;
  bool painting_ = false;
  QTimer timer_;
};
