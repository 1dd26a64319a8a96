#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FunctionActions.h"
#include "app/LiveControls.h"
#include "app/ProjectFiles.h"
#include "app/ProjectModel.h"
#include "app/ShowRunner.h"
#include "installation/GroupButtons.h"
#include "installation/Icons.h"
#include "installation/InstallMemory.h"
#include "output/OutputLinks.h"
#include "playback/cueeditor/CueListPicker.h"

class QAction;
class QFileDialog;
class TBlackoutForm;
class TCueForm;
class TDmxSpaceForm;
class TDmxTrackerForm;
class TDirectAccessForm;
class TFloorArea;
class TGeneratorForm;
class TSequenceForm;
class TManualWindow;

namespace Ui {
class TMainForm;
}

// How the main window starts: the links its module search runs on, whether the LAN may be
// searched when no USB module answered, and the command line's arguments after the program.
struct MainFormStart {
  OutputLinks links;
  bool lanSearch = true;
  std::vector<std::string> arguments;
};

// The main window: it owns the project model, the fixture icons and groups and the show runner,
// and hosts the live controls.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kIdleInterval = 100;

  explicit TMainForm(MainFormStart start, QWidget* parent = nullptr);
  ~TMainForm() override;

  ProjectModel& Model() { return model_; }
  LuIcons& Icons() { return icons_; }
  ProjectFiles& Files() { return files_; }
  OutputTick& Tick() { return runner_.Tick(); }
  // The action update, run by the idle timer.
  void UpdateActions();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectActions();
  void ConnectBars();
  void SetHooks();
  void LoadFirstProject();
  void SearchModules();

  void FormActivate();
  void ArmAutosave();
  void AutosaveTimerTimer();

  void NewActionExecute();
  void OpenActionExecute();
  void SaveActionExecute();
  void SaveAsActionExecute();
  void ImportActionExecute();
  void RecentActionExecute(std::size_t index);
  void LibraryActionExecute();
  void DmxConfigurationActionExecute();
  void PagesActionExecute();
  void IconsMovementActionExecute();
  void BlackoutActionExecute();
  void TransportActionExecute(Transport command);
  void GeneratorsActionExecute(Transport command);
  void ManualOffActionExecute();
  void MusicActionExecute();
  void SettingsActionExecute();
  void AboutActionExecute();

  // True once the project's archive is written; false when the user gave no file or it failed.
  bool SaveProject();
  bool SaveProjectAs();
  // Runs save with the status line showing, then shows its messages; true when there were none.
  bool Saved(const std::function<std::vector<UserMessage>()>& save);
  void ProjectLoaded(const std::vector<UserMessage>& messages);
  void ShowMessages(const std::vector<UserMessage>& messages);
  // The chosen file, or an empty text when the dialog was cancelled.
  std::string RunFileDialog(QFileDialog& dialog);

  void MakeFunctionWindows();
  void FunctionActionExecute(std::size_t index);
  // Hands the icon selection to every function window, which shows or hides itself.
  void SelectionChanged();
  void MakePanel();
  void MakeEditors();
  void MakeMonitors();
  void DmxModuleActionExecute();
  void RunOutputs(const std::vector<OutputTarget>& outputs);
  void DmxOutputsActionExecute();
  void ReportOutputProblems();
  void SequenceEditingChanged(bool open);
  void HideFunctionWindows();
  void UpdateFunctionActions();
  void UpdateLiveButtons(const LiveBars& live);
  void UpdateBars(const LiveBars& live);
  void UpdateRecent();
  void UpdateCaption();

  std::unique_ptr<Ui::TMainForm> ui_;
  ProjectModel model_;
  LuIcons icons_;
  LuGroups groups_;
  ShowRunner runner_;
  ProjectFiles files_;
  LuInstallMemory installMemory_;
  bool lanSearch_;
  std::vector<std::string> arguments_;
  bool firstActivation_ = true;
  std::array<QAction*, kFunctionActions> functionActions_{};
  std::array<QAction*, ProjectFiles::kRecentCount> recentActions_{};

  // Windows go before the model they show.
  std::unique_ptr<TFloorArea> floorArea_;
  std::unique_ptr<TBlackoutForm> blackoutForm_;
  std::unique_ptr<TDmxSpaceForm> dmxSpaceForm_;
  std::unique_ptr<TDmxTrackerForm> trackerForm_;
  // Outlives the manual control windows, which ask it whether its preview runs.
  std::unique_ptr<TSequenceForm> sequenceForm_;
  // Remembers the row chosen last for the control panel's cue cells.
  LuCueListPicker cuePicker_;
  std::unique_ptr<TDirectAccessForm> panelForm_;
  std::unique_ptr<TCueForm> cueForm_;
  // Outlives the pan/tilt window, which hides it on the way out.
  std::unique_ptr<TGeneratorForm> generatorForm_;
  std::array<std::unique_ptr<TManualWindow>, kFunctionActions> functionWindows_;
  QTimer idleTimer_;
  QTimer autosaveTimer_{this};
};
