#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "playback/engine/DmxSpace.h"
#include "playback/engine/Seque.h"
#include "playback/seqeditor/SequenceEditor.h"

namespace Ui {
class TSequenceForm;
}
class QPushButton;

// "Sequence": programs the working copy scene by scene while the manual control windows record
// into the scene under edit, previews it and stores it. Showing it opens the editor, closing it
// closes the editor; the main window hands the output tick to the preview in between.
class TSequenceForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 10;

  TSequenceForm(LuDmxSpace& space, LuSeque& store, std::filesystem::path sequencesFile, QWidget* owner);
  ~TSequenceForm() override;

  bool previewRunning() { return editor_.previewRunning(); }
  void refreshNow();

 Q_SIGNALS:
  // The editor opened (true) or closed (false).
  void editingChanged(bool open);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void connectStore();
  void connectScenes();
  void connectCopy();
  void connectPreview();
  void onClick(QPushButton* button, std::function<void()> command);
  void save();
  void saveAs();
  void rename();
  void remove();
  void showProperties();
  void paint(const SequenceEditorView& view);
  void paintStore(const SequenceEditorView& view);
  void paintScene(const SequenceEditorView& view);

  std::unique_ptr<Ui::TSequenceForm> ui_;
  LuSequenceEditor editor_;
  std::optional<SequenceEditorView> shown_;
  bool painting_ = false;
  QTimer timer_;
};
