#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "playback/engine/DmxSpace.h"
#include "playback/generators/PanTiltGen.h"
#include "playback/manual/GeneratorEditor.h"
#include "playback/manual/ManualSelection.h"

namespace Ui {
class TGeneratorForm;
}
class QPushButton;
class TPTrackBar;

// "Generator": the pan/tilt figure of the selected fixtures in the scene under edit, per axis and
// for both at once, with the presets to load and save. The pan/tilt window shows and hides it.
class TGeneratorForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 10;

  TGeneratorForm(LuDmxSpace& space, LuGenList& presets, std::function<std::filesystem::path()> presetsFile,
                 QWidget* owner);
  ~TGeneratorForm() override;

  void setSelection(const FixtureSelection& selection) { selection_ = selection; }
  // "Properties" on the pan/tilt window.
  void toggle();
  bool closed() const { return closed_; }
  void refreshNow();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void connectBars();
  void connectDirections();
  void onBar(TPTrackBar* bar, std::function<void(std::int32_t)> edit);
  void onButton(QPushButton* button, std::function<void()> command);
  void choosePreset();
  void savePreset();
  void repaintNow();
  void paint(const GeneratorEditorView& view);

  std::unique_ptr<Ui::TGeneratorForm> ui_;
  LuGeneratorEditor editor_;
  LuGenList& presets_;
  std::function<std::filesystem::path()> presetsFile_;
  FixtureSelection selection_;
  std::optional<GeneratorEditorView> shown_;
  bool painting_ = false;
  bool closed_ = false;
  QTimer timer_;
};
