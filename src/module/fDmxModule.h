#pragma once

#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "installation/Club.h"
#include "live/PanelFile.h"
#include "module/LuSequeDM.h"
#include "module/ModuleImage.h"
#include "module/ModuleTransfer.h"

namespace Ui {
class TDmxModuleForm;
}
class QFileDialog;

// What the window compiles an image from.
struct ModuleShow {
  const LuSeque& store;
  const LuClub& club;
  const ZoneNames& zoneNames;
  std::function<PanelExport()> panel;
  // Where the upgrade files are.
  std::filesystem::path updateFolder;
};

// "DMX module": identifies the module, picks the cues it will play, writes them or a saved image,
// reads its memory and upgrades it. While a transfer runs the output tick lends its timer to it,
// and a 200 ms timer shows its progress and its outcome.
class TDmxModuleForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kProgressMs = 200;

  TDmxModuleForm(TransferLink link, TimerLoan loan, ModuleShow show, QWidget* owner);
  ~TDmxModuleForm() override;

  // The progress timer's step, also for tests.
  void showProgress();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void connectSelection();
  void connectOperations();
  void openModule();
  void showTexts();
  void showSelection(std::optional<std::size_t> selectedRow);
  void enableButtons();
  void programming();
  void upgrade();
  std::optional<std::filesystem::path> askFile(const char* dialogName, bool save, const std::filesystem::path& folder,
                                               const char* filter, const char* extension);

  std::unique_ptr<Ui::TDmxModuleForm> ui_;
  ModuleShow show_;
  ModuleTransfer transfer_;
  LuSequeDM selection_;
  std::optional<ModuleImage> image_;
  bool opened_ = false;
  QTimer progressTimer_;
};
