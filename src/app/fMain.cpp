/*
 * The main window: it owns the project model, the icon groups, the show runner and the project
 * files, and builds every editor, monitor and function window around them. The constructor's order
 * matters: the windows exist before actions are connected and the first project is loaded, and the
 * saved outputs and the module search come before the runner starts. Most actions run a modal
 * dialog and then refresh the window through ProjectLoaded, SelectionChanged or UpdateActions; the
 * idle timer calls UpdateActions too, refreshing buttons, bars, caption and output problems. The
 * destructor stops the runner before it releases windows and deletes the working files.
 */
#include "app/fMain.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QStatusBar>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "app/Closing.h"
#include "app/OutputSettings.h"
#include "app/Vars.h"
#include "app/fAbout.h"
#include "app/fSettings.h"
#include "common/Language.h"
#include "common/MessageText.h"
#include "controls/BusyCursor.h"
#include "controls/GuiText.h"
#include "controls/PTrackBar.h"
#include "controls/ShowBar.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "installation/fClub.h"
#include "installation/fFloors.h"
#include "installation/frFloors.h"
#include "library/fLibrary.h"
#include "live/fDirectAccess.h"
#include "module/fDmxModule.h"
#include "output/ArtNetAdapters.h"
#include "output/ArtNetDef.h"
#include "output/ArtNetNodes.h"
#include "output/LuUsb.h"
#include "output/ModuleWebClient.h"
#include "output/fBlackout.h"
#include "output/fDmxOutputs.h"
#include "output/fDmxSpace.h"
#include "output/fDmxTracker.h"
#include "output/fLanSelect.h"
#include "output/fUsbChoice.h"
#include "playback/cueeditor/fCue.h"
#include "playback/engine/ComputeFrame.h"
#include "playback/manual/fColor.h"
#include "playback/manual/fDimmers.h"
#include "playback/manual/fEffect.h"
#include "playback/manual/fGenerator.h"
#include "playback/manual/fGobo.h"
#include "playback/manual/fLamp.h"
#include "playback/manual/fLight.h"
#include "playback/manual/fMixerColor.h"
#include "playback/manual/fOptic.h"
#include "playback/manual/fPanTilt.h"
#include "playback/manual/fReset.h"
#include "playback/seqeditor/SequencePreview.h"
#include "playback/seqeditor/fSequence.h"
#include "ui_fMain.h"

// Outside any namespace, as the resource system asks: the images live in a static library.
static void InitImages() { Q_INIT_RESOURCE(images); }

namespace {

// The music action's two icons, swapped by MusicActionExecute.
const char* const kMusicOn = ":/images/music-on.png";
const char* const kMusicOff = ":/images/music-off.png";
// How long the outputs window waits for Art-Net nodes to answer.
constexpr std::chrono::milliseconds kNodeSearch{2000};

// Whatever ShowUserMessage returns is read as the MessageResult of the user's answer.
MessageResult AskUser(const UserMessage& question) { return static_cast<MessageResult>(ShowUserMessage(question)); }

// Every project dialog is Qt's own dialog, opening in the LUMETRA 4 folder under the documents
// folder, as the path table builds it.
void PrepareProjectDialog(QFileDialog& dialog, const char* title, const char* filter) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(title);
  dialog.setNameFilter(filter);
  dialog.setDirectory(toQ(GetVar("dokumenty")));
}

}  // namespace

// The path table must already be set: groups_ here and several windows below take file names from
// GetVar.
TMainForm::TMainForm(MainFormStart start, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TMainForm>()),
      model_(Settings::ForUser()),
      groups_(model_.groups, icons_, GetVar("groups_file_name")),
      runner_(model_.space, std::move(start.links)),
      files_(model_),
      lanSearch_(start.lanSearch),
      arguments_(std::move(start.arguments)) {
  // Registered before setupUi, whose widgets may use these images.
  InitImages();
  ui_->setupUi(this);
  SetMessageOwner(this);
  // An empty widget as the title bar hides the dock's own title bar.
  ui_->LiveDock->setTitleBarWidget(new QWidget(ui_->LiveDock));
  floorArea_ = std::make_unique<TFloorArea>(icons_, groups_, this);
  setCentralWidget(floorArea_.get());
  // The blackout window's switch goes straight to the tick.
  blackoutForm_ = std::make_unique<TBlackoutForm>([this](bool on) { runner_.Tick().SetBlackout(on); }, this);
  // Same order as functionWindows_ in MakeFunctionWindows, so index i joins an action to its
  // window.
  functionActions_ = {ui_->actReset,      ui_->actLight, ui_->actLamp,   ui_->actPanTilt, ui_->actColor,
                      ui_->actColorMixer, ui_->actGobo,  ui_->actEffect, ui_->actOptic,   ui_->actDimmers};
  // The panel comes before the editors, which connect cueForm_ to panelForm_; all windows must
  // exist before LoadFirstProject, whose ProjectLoaded reaches the function, generator and tracker
  // windows.
  MakePanel();
  MakeEditors();
  MakeMonitors();
  MakeFunctionWindows();
  // Set before ConnectActions, which loops over it.
  recentActions_ = {ui_->actRecent1, ui_->actRecent2, ui_->actRecent3, ui_->actRecent4, ui_->actRecent5};
  ConnectActions();
  ConnectBars();
  SetHooks();
  // Throws when the project folder cannot be prepared, and construction stops there.
  LoadFirstProject();
  // The outputs are set before Start so the first tick sends on them, and before SearchModules,
  // which reads whether any exist.
  RunOutputs(ReadOutputs(model_.settings));
  SearchModules();
  // Started only after the search, whose outcome LinksFound has published.
  runner_.Start();
  TranslateForm(this);
  autosaveTimer_.setObjectName("AutosaveTimer");
  connect(&idleTimer_, &QTimer::timeout, this, &TMainForm::UpdateActions);
  connect(&autosaveTimer_, &QTimer::timeout, this, &TMainForm::AutosaveTimerTimer);
  // UpdateActions is polled on this timer, so checked states and the caption follow changes made
  // elsewhere.
  idleTimer_.start(kIdleInterval);
  UpdateActions();
}

TMainForm::~TMainForm() {
  // The runner stops first, closing the port and outputs; these two windows are then released
  // before the other members go, and the working files are deleted last.
  runner_.Stop();
  autosaveTimer_.stop();
  blackoutForm_.reset();
  floorArea_.reset();
  files_.RemoveWorkingFiles();
}

void TMainForm::ConnectActions() {
  // Each toolbar button mirrors one action: setDefaultAction makes the button trigger it and
  // follow its enabled and checked state.
  const std::array<std::pair<QToolButton*, QAction*>, 10> buttons = {{
      {ui_->PlaySBtn, ui_->actPlay},
      {ui_->PauseSBtn, ui_->actPause},
      {ui_->StopSBtn, ui_->actStop},
      {ui_->ManualOffSBtn, ui_->actManualOff},
      {ui_->BlackoutSBtn, ui_->actBlackout},
      {ui_->MusicSBtn, ui_->actMusic},
      {ui_->GenPlaySBtn, ui_->actStartGenerators},
      {ui_->GenPauseSBtn, ui_->actPauseGenerators},
      {ui_->GenStopSBtn, ui_->actStopGenerators},
      {ui_->DmxTrackerSBtn, ui_->actDmxTracker},
  }};
  for (const auto& [button, action] : buttons) button->setDefaultAction(action);

  connect(ui_->actNew, &QAction::triggered, this, &TMainForm::NewActionExecute);
  connect(ui_->actOpen, &QAction::triggered, this, &TMainForm::OpenActionExecute);
  connect(ui_->actSave, &QAction::triggered, this, &TMainForm::SaveActionExecute);
  connect(ui_->actSaveAs, &QAction::triggered, this, &TMainForm::SaveAsActionExecute);
  connect(ui_->actImport, &QAction::triggered, this, &TMainForm::ImportActionExecute);
  // The index is captured by value, so each entry opens its own slot of the recent list.
  for (std::size_t i = 0; i < recentActions_.size(); ++i)
    connect(recentActions_[i], &QAction::triggered, this, [this, i] { RecentActionExecute(i); });
  // Exit goes through close, so closeEvent's questions run as for the window's close button.
  connect(ui_->actExit, &QAction::triggered, this, &QWidget::close);
  for (std::size_t i = 0; i < kFunctionActions; ++i)
    connect(functionActions_[i], &QAction::triggered, this, [this, i] { FunctionActionExecute(i); });
  connect(ui_->actLibrary, &QAction::triggered, this, &TMainForm::LibraryActionExecute);
  connect(ui_->actDmxConfiguration, &QAction::triggered, this, &TMainForm::DmxConfigurationActionExecute);
  connect(ui_->actPages, &QAction::triggered, this, &TMainForm::PagesActionExecute);
  connect(ui_->actIconsMovement, &QAction::triggered, this, &TMainForm::IconsMovementActionExecute);
  connect(ui_->actBlackout, &QAction::triggered, this, &TMainForm::BlackoutActionExecute);
  connect(ui_->actPlay, &QAction::triggered, this, [this] { TransportActionExecute(Transport::Play); });
  connect(ui_->actPause, &QAction::triggered, this, [this] { TransportActionExecute(Transport::Pause); });
  connect(ui_->actStop, &QAction::triggered, this, [this] { TransportActionExecute(Transport::Stop); });
  connect(ui_->actStartGenerators, &QAction::triggered, this, [this] { GeneratorsActionExecute(Transport::Play); });
  connect(ui_->actPauseGenerators, &QAction::triggered, this, [this] { GeneratorsActionExecute(Transport::Pause); });
  connect(ui_->actStopGenerators, &QAction::triggered, this, [this] { GeneratorsActionExecute(Transport::Stop); });
  connect(ui_->actManualOff, &QAction::triggered, this, &TMainForm::ManualOffActionExecute);
  connect(ui_->actMusic, &QAction::triggered, this, &TMainForm::MusicActionExecute);
  connect(ui_->actSettings, &QAction::triggered, this, &TMainForm::SettingsActionExecute);
  connect(ui_->actAbout, &QAction::triggered, this, &TMainForm::AboutActionExecute);
}

void TMainForm::ConnectBars() {
  // Each bar writes its position to the space, then every bar is reread from the space, so what
  // they show is what the space holds.
  connect(ui_->CueSpeedTBar, &TPTrackBar::OnChange, this, [this] {
    SetCueSpeedBar(model_.space, ui_->CueSpeedTBar->Position());
    UpdateBars(ReadLiveBars(model_.space));
  });
  connect(ui_->GenSpeedTBar, &TPTrackBar::OnChange, this, [this] {
    SetGenSpeedBar(model_.space, ui_->GenSpeedTBar->Position());
    UpdateBars(ReadLiveBars(model_.space));
  });
  connect(ui_->GenAmplitudeTBar, &TPTrackBar::OnChange, this, [this] {
    SetGenAmplitudeBar(model_.space, ui_->GenAmplitudeTBar->Position());
    UpdateBars(ReadLiveBars(model_.space));
  });
}

void TMainForm::SetHooks() {
  // The model calls back through these hooks; closeEditors needs the three editors, already made
  // when SetHooks runs.
  model_.hooks.clearIcons = [this] { icons_.clearSelection(); };
  model_.hooks.rebuildIcons = [this] { floorArea_->rebuild(model_.club, model_.config); };
  model_.hooks.translate = [](std::string_view text) { return Translate(text); };
  model_.hooks.closeEditors = [this] {
    cueForm_->close();
    sequenceForm_->close();
    panelForm_->close();
  };
}

// Without the default library or generators there is no project: the program ends.
void TMainForm::LoadFirstProject() {
  // On failure prepared carries an error, whose text becomes the exception's message.
  if (const auto prepared = model_.PrepareProjectFolder(); !prepared)
    throw std::runtime_error(MessageText(prepared.error()));
  ProjectLoaded(model_.ReloadProject());
}

// The serial ports first; the LAN only when no USB module answered.
void TMainForm::SearchModules() {
  OutputLinks& links = runner_.Links();
  links.Usb().SetModuleChooser(ModuleChooserFor(this));
  links.Usb().ResetPortCount();
  // The serial search runs on this thread under the busy cursor.
  WhileBusy([&links] { links.SearchSerial(); });
  // The LAN dialog only when no USB module answered and the LAN search is enabled.
  if (links.Link() != ModuleLink::Usb && lanSearch_) {
    TArtNetSelForm search(links, this);
    search.exec();
  }
  runner_.LinksFound();
  // No warning when a module or at least one standard output carries the show.
  if (links.Link() != ModuleLink::None || !runner_.Outputs().empty()) return;
  // A problem reaching the serial ports is reported instead of the plain no-module warning.
  if (const auto problem = links.SerialAccessProblem()) {
    ShowUserMessage(*problem);
  } else {
    MyMessageBox(tr8("NO DMX MODULE"), MessageKind::Warning, ButtonOk);
  }
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show loads a project; later shows skip it.
  if (!firstActivation_) return;
  firstActivation_ = false;
  FormActivate();
}

void TMainForm::FormActivate() {
  // FirstActivation gets the command-line arguments and AskUser for its questions; autosave is
  // armed only once it has run.
  ProjectLoaded(WhileBusy([this] { return files_.FirstActivation(arguments_, AskUser); }));
  ArmAutosave();
}

void TMainForm::ArmAutosave() {
  // No interval means autosave is off, so a running timer is stopped.
  if (const auto interval = files_.AutosaveInterval()) {
    autosaveTimer_.start(*interval);
  } else {
    autosaveTimer_.stop();
  }
}

void TMainForm::AutosaveTimerTimer() {
  // Painted first, as in Saved, since the save runs on this thread.
  repaint();
  ShowMessages(files_.Autosave());
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // RequestClose asks the user through AskUser and is given the LAN goodbye to send.
  const CloseOutcome outcome = RequestClose(runner_.Tick(), AskUser, [this] { runner_.Finish(); });
  if (outcome == CloseOutcome::Stay) {
    event->ignore();
    return;
  }
  // The working folder goes with the window: a project the user wanted saved and that was
  // not must not go with it.
  if (outcome == CloseOutcome::SaveThenClose && !SaveProject()) {
    // A save that fails or is cancelled in its dialog keeps the window open and calls the tick's
    // CancelClose.
    runner_.Tick().CancelClose();
    event->ignore();
    return;
  }
  event->accept();
}

void TMainForm::NewActionExecute() { ProjectLoaded(files_.New()); }

void TMainForm::OpenActionExecute() {
  QFileDialog dialog(this);
  PrepareProjectDialog(dialog, "Open project", "Lumetra Project (*.qv)");
  dialog.setFileMode(QFileDialog::ExistingFile);
  const std::string archive = RunFileDialog(dialog);
  // Empty means the dialog was cancelled.
  if (archive.empty()) return;
  // Painting is off during the load; repaint then shows the result in one pass.
  setUpdatesEnabled(false);
  const std::vector<UserMessage> messages = WhileBusy([this, &archive] { return files_.Open(archive); });
  setUpdatesEnabled(true);
  repaint();
  ProjectLoaded(messages);
}

void TMainForm::SaveActionExecute() { SaveProject(); }

void TMainForm::SaveAsActionExecute() { SaveProjectAs(); }

void TMainForm::ImportActionExecute() {
  QFileDialog dialog(this);
  PrepareProjectDialog(dialog, "Import project qv7", "Lumetra library (library.qv7)");
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The dialog offers library.qv7 as the name to pick.
  dialog.setDefaultSuffix("qv7");
  dialog.selectFile("library.qv7");
  const std::string library = RunFileDialog(dialog);
  if (!library.empty()) ProjectLoaded(WhileBusy([this, &library] { return files_.Import(library); }));
}

void TMainForm::RecentActionExecute(std::size_t index) {
  ProjectLoaded(WhileBusy([this, index] { return files_.OpenRecent(index); }));
}

bool TMainForm::SaveProject() {
  // A project with no file name yet goes through Save As.
  if (files_.ProjectFileName().empty()) return SaveProjectAs();
  return Saved([this] { return files_.Save(); });
}

bool TMainForm::SaveProjectAs() {
  QFileDialog dialog(this);
  PrepareProjectDialog(dialog, "Save project", "Lumetra Project (*.qv)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("qv");
  dialog.selectFile("project");
  const std::string archive = RunFileDialog(dialog);
  // A cancelled dialog gives false, which closeEvent takes as a save that did not happen.
  if (archive.empty()) return false;
  return Saved([this, &archive] { return files_.SaveAs(archive); });
}

// The archiver runs on this thread, so the status line is painted before it starts.
bool TMainForm::Saved(const std::function<std::vector<UserMessage>()>& save) {
  statusBar()->showMessage(tr8("Saving..."));
  repaint();
  const std::vector<UserMessage> messages = WhileBusy(save);
  statusBar()->clearMessage();
  UpdateCaption();
  ShowMessages(messages);
  // Success means the save returned no messages; any message counts as a failed save.
  return messages.empty();
}

std::string TMainForm::RunFileDialog(QFileDialog& dialog) {
  TranslateFileDialog(dialog);
  // Empty when cancelled or when nothing was chosen; otherwise the first selected file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return fromQ(dialog.selectedFiles().front());
}

// After anything that may have loaded a project: the groups were loaded after the icons, and the
// tick takes the club's blackout pairs.
void TMainForm::ProjectLoaded(const std::vector<UserMessage>& messages) {
  floorArea_->rebuildGroups();
  runner_.SetBlackoutPairs(model_.club.blackout);
  SelectionChanged();
  UpdateRecent();
  UpdateCaption();
  ShowMessages(messages);
}

void TMainForm::ShowMessages(const std::vector<UserMessage>& messages) {
  for (const UserMessage& message : messages) ShowUserMessage(message);
}

void TMainForm::LibraryActionExecute() {
  // The function windows hide while the library dialog is open.
  HideFunctionWindows();
  {
    // The inner scope destroys the dialog before AfterLibraryEdit runs; the callback lets it count
    // the club's fixtures of a type.
    TLibraryForm library(
        model_.library, [this](std::int32_t typeId) { return model_.club.countOfTypeId(typeId); },
        GetVar("qv_fixtures"), this);
    library.exec();
  }
  ShowMessages(model_.AfterLibraryEdit());
  SelectionChanged();
}

// The club editor changes the club, the stored sequences and the groups at once; afterwards the
// tick takes the new blackout pairs and the group panel starts again from the stored groups.
void TMainForm::DmxConfigurationActionExecute() {
  HideFunctionWindows();
  {
    // The icon size, the window width and the group panel width, for placing icons in the club
    // editor.
    const IconArea iconArea{model_.config.iconSize, width(), floorArea_->groupPanelWidth()};
    TClubForm club({model_.club, model_.library, model_.groups, model_.config.pageCaptions, iconArea, installMemory_,
                    model_.ClubChannelEdits()},
                   this);
    club.exec();
  }
  // The messages are shown last, after the floor, the tick and the selection follow the new club.
  const std::vector<UserMessage> messages = model_.AfterClubEdit();
  floorArea_->rebuildGroups();
  runner_.SetBlackoutPairs(model_.club.blackout);
  SelectionChanged();
  ShowMessages(messages);
}

void TMainForm::PagesActionExecute() {
  // Edits the config and club in place, starting on the current page.
  TFloorsForm pages(model_.config, model_.club, floorArea_->activePage(), this);
  pages.exec();
  // The floor is rebuilt from the edited config before the dialog's chosen page is set.
  floorArea_->rebuild(model_.club, model_.config);
  floorArea_->setActivePage(pages.activePage());
}

void TMainForm::IconsMovementActionExecute() {
  // Movement mode follows the checked state, then icon states and the floor redraw.
  icons_.setMovementMode(ui_->actIconsMovement->isChecked());
  icons_.refreshStates();
  floorArea_->refreshIcons();
}

void TMainForm::BlackoutActionExecute() {
  // The checked state opens or closes the blackout window; UpdateActions sets it back from the
  // window's visibility.
  if (ui_->actBlackout->isChecked()) {
    blackoutForm_->show();
  } else {
    blackoutForm_->close();
  }
}

void TMainForm::TransportActionExecute(Transport command) {
  // The buttons are reread from the space afterwards, so they show the state the command produced.
  ApplyTransport(model_.space, command);
  UpdateLiveButtons(ReadLiveBars(model_.space));
}

void TMainForm::GeneratorsActionExecute(Transport command) {
  ApplyGenerators(model_.space, command);
  UpdateLiveButtons(ReadLiveBars(model_.space));
}

void TMainForm::ManualOffActionExecute() { ManualOff(model_.space); }

void TMainForm::MusicActionExecute() {
  // The tick's music switch and the icon follow the checked state.
  const bool on = ui_->actMusic->isChecked();
  runner_.Tick().SetMusic(on);
  ui_->actMusic->setIcon(QIcon(on ? kMusicOn : kMusicOff));
}

void TMainForm::SettingsActionExecute() {
  TSettingsForm settings(model_.config.iconSize, model_.settings, this);
  settings.exec();
  // Autosave is rearmed and the window retranslated, so the interval and language the settings now
  // hold apply at once.
  ArmAutosave();
  TranslateForm(this);
  UpdateActions();
}

void TMainForm::AboutActionExecute() {
  TAboutForm about(this);
  about.exec();
}

void TMainForm::UpdateActions() {
  // Run by the idle timer and after most actions.
  UpdateFunctionActions();
  const LiveBars live = ReadLiveBars(model_.space);
  UpdateLiveButtons(live);
  UpdateBars(live);
  // Checked states follow the windows, which can be closed on their own.
  ui_->actBlackout->setChecked(blackoutForm_->isVisible());
  ui_->actDmxTracker->setChecked(trackerForm_->isVisible());
  ReportOutputProblems();
  UpdateCaption();
}

// In the order of the function actions.
void TMainForm::MakeFunctionWindows() {
  LuDmxSpace& space = model_.space;
  // Kept local until moved into slot 3 of functionWindows_, matching actPanTilt; moving the
  // pointer leaves the window where it is, so the connections made below stay valid.
  auto panTilt = std::make_unique<TPanTiltForm>(space, model_.generators, this);
  generatorForm_ = std::make_unique<TGeneratorForm>(
      space, model_.generators, [] { return std::filesystem::path(GetVar("gen_file_name")); }, this);
  connect(panTilt.get(), &TPanTiltForm::propertiesClicked, generatorForm_.get(), &TGeneratorForm::toggle);
  // The generator window follows pan/tilt: it closes when pan/tilt was closed and only hides
  // otherwise.
  connect(panTilt.get(), &TPanTiltForm::hidden, this, [this, window = panTilt.get()] {
    if (window->closed())
      generatorForm_->close();
    else
      generatorForm_->hide();
  });
  functionWindows_ = {std::make_unique<TResetForm>(space, this),      std::make_unique<TLightForm>(space, this),
                      std::make_unique<TLampForm>(space, this),       std::move(panTilt),
                      std::make_unique<TColorForm>(space, this),      std::make_unique<TMixerColorForm>(space, this),
                      std::make_unique<TGoboForm>(space, this),       std::make_unique<TEffectForm>(space, this),
                      std::make_unique<TOpticForm>(space, this),      std::make_unique<TDimmersForm>(space, this)};
  // Every window asks the sequence editor, made earlier in MakeEditors, whether its preview runs.
  for (const auto& window : functionWindows_) window->setPreviewRunning([this] { return sequenceForm_->previewRunning(); });
  connect(floorArea_.get(), &TFloorArea::selectionChanged, this, &TMainForm::SelectionChanged);
}

void TMainForm::MakeMonitors() {
  // The space window shows the frame the tick last sent; the tracker shows the space's last
  // computed frame, read under its lock.
  dmxSpaceForm_ = std::make_unique<TDmxSpaceForm>([this] { return runner_.Tick().SentFrame(); }, this);
  trackerForm_ = std::make_unique<TDmxTrackerForm>([this] { return model_.space.lock()->lastFrame; }, this);
  connect(ui_->actDmxSpace, &QAction::triggered, dmxSpaceForm_.get(), &QWidget::show);
  connect(ui_->actDmxModule, &QAction::triggered, this, &TMainForm::DmxModuleActionExecute);
  connect(ui_->actDmxOutputs, &QAction::triggered, this, &TMainForm::DmxOutputsActionExecute);
  connect(ui_->actDmxTracker, &QAction::triggered, this, [this] {
    // Toggles the tracker; UpdateActions then sets the button from its visibility.
    trackerForm_->setVisible(!trackerForm_->isVisible());
    UpdateActions();
  });
}

// Modal, with a selection of its own each time; the module's transfer borrows the output timer.
void TMainForm::DmxModuleActionExecute() {
  OutputLinks& links = runner_.Links();
  // The web client lives only for this call and reaches the form only when a LAN module carries
  // the show.
  ModuleWebClient web;
  const bool lan = links.Link() == ModuleLink::Lan;
  if (lan) web.SetAddress(links.Lan().CurrentIp());
  // The form gets the runner's timer loan for its transfer.
  TDmxModuleForm form({links.Usb(), lan ? &web : nullptr, GetVar("project_path")}, runner_.Loan(),
                      {model_.store, model_.club, model_.config.zoneNames, [this] { return model_.panel.Export(); },
                       GetVar("upd_path")},
                      this);
  form.exec();
}

void TMainForm::RunOutputs(const std::vector<OutputTarget>& outputs) {
  // The outputs are built under the busy cursor with an environment from the settings; SetOutputs
  // then stops the replaced ones on this thread.
  runner_.SetOutputs(WhileBusy([&] { return MakeOutputs(outputs, EnvironmentFor(model_.settings, outputs)); }));
}

// The list is kept before it runs, so what runs is what the next start runs.
void TMainForm::DmxOutputsActionExecute() {
  // The form gets the saved list, an Art-Net node search of kNodeSearch, and the callback that
  // keeps a new list.
  TDmxOutputsForm form({ReadOutputs(model_.settings), [] { return FindArtNetNodes(ListAdapters(), kNodeSearch); },
                        [this](const std::vector<OutputTarget>& outputs) {
                          // transform runs RunOutputs only when WriteOutputs succeeded, so a list
                          // that could not be saved is not run; the form gets the write's outcome.
                          return WriteOutputs(model_.settings, outputs).transform([&] { RunOutputs(outputs); });
                        }},
                       this);
  form.exec();
  UpdateCaption();
}

// Each problem once, where the operator looks without being stopped by a box.
void TMainForm::ReportOutputProblems() {
  // Each problem replaces the status message, so of several at once only the last stays shown.
  for (const UserMessage& problem : runner_.TakeOutputProblems())
    statusBar()->showMessage(toQ(MessageText(problem)));
}

void TMainForm::MakePanel() {
  // The panel's blackout button triggers the main action, so the window and checked state follow
  // as for the toolbar.
  panelForm_ = std::make_unique<TDirectAccessForm>(model_.panel, model_.store, cuePicker_,
                                                   [this] { ui_->actBlackout->trigger(); }, this);
  // Raised as well, so an already open panel comes to the front.
  connect(ui_->actControlPanel, &QAction::triggered, panelForm_.get(), [this] {
    panelForm_->show();
    panelForm_->raise();
  });
}

void TMainForm::MakeEditors() {
  sequenceForm_ = std::make_unique<TSequenceForm>(model_.space, model_.store, GetVar("seq_file_name"), this);
  connect(sequenceForm_.get(), &TSequenceForm::editingChanged, this, &TMainForm::SequenceEditingChanged);
  cueForm_ = std::make_unique<TCueForm>(
      model_.space, model_.store, GetVar("cue_file_name"), [this] { return panelForm_->manualIntensity(); },
      [this] { return ui_->actPlay->isChecked(); }, this);
  connect(cueForm_.get(), &TCueForm::panelChanged, panelForm_.get(), &TDirectAccessForm::refreshPanel);
  connect(panelForm_.get(), &TDirectAccessForm::liveChanged, cueForm_.get(), &TCueForm::refreshNow);
  // The sequence editor never shows beside the cue editor or panel; UpdateBars also disables their
  // actions while it is visible.
  connect(ui_->actSequences, &QAction::triggered, this, [this] {
    cueForm_->close();
    panelForm_->close();
    sequenceForm_->show();
  });
  connect(ui_->actCue, &QAction::triggered, cueForm_.get(), &QWidget::show);
}

// While the editor is open its preview is the tick's frame source and the generator controls
// rest: the editor has set the live cue's generator factors to 1.0.
void TMainForm::SequenceEditingChanged(bool open) {
  runner_.Tick().SetFrameSource(open ? &SequencePreviewTick : &ComputeFrame);
  for (QWidget* control : std::initializer_list<QWidget*>{ui_->GenSpeedTBar, ui_->GenAmplitudeTBar, ui_->GenPlaySBtn,
                                                          ui_->GenPauseSBtn, ui_->GenStopSBtn})
    control->setEnabled(!open);
  for (QAction* action : {ui_->actStartGenerators, ui_->actPauseGenerators, ui_->actStopGenerators})
    action->setEnabled(!open);
  UpdateActions();
}

// Shows the action's window when hidden, closes it when shown.
void TMainForm::FunctionActionExecute(std::size_t index) {
  // The index follows functionActions_, whose order matches functionWindows_.
  TManualWindow& window = *functionWindows_[index];
  if (window.isVisible()) {
    window.close();
  } else {
    window.open();
  }
  UpdateFunctionActions();
}

void TMainForm::SelectionChanged() {
  FixtureSelection selection;
  // Selected icon indexes become their fixtures, in selection order, for every window that follows
  // the selection.
  for (const std::size_t icon : icons_.selection) selection.push_back(icons_.icons[icon].fixture);
  for (const auto& window : functionWindows_) window->update(selection);
  generatorForm_->setSelection(selection);
  trackerForm_->setSelection(selection);
  UpdateFunctionActions();
}

void TMainForm::HideFunctionWindows() {
  for (const auto& window : functionWindows_) window->hide();
  generatorForm_->hide();
}

void TMainForm::UpdateFunctionActions() {
  // Which functions are offered depends only on the first selected fixture's type; with nothing
  // selected the type is null.
  const std::shared_ptr<LuClubDevice> first = icons_.firstSelected();
  const auto offered = FunctionActionsFor(first ? first->type.get() : nullptr);
  for (std::size_t i = 0; i < kFunctionActions; ++i) {
    functionActions_[i]->setEnabled(offered[i]);
    functionActions_[i]->setChecked(functionWindows_[i]->isVisible());
  }
}

void TMainForm::UpdateLiveButtons(const LiveBars& live) {
  // Exactly one of each three is checked, from the space's play and generator states.
  ui_->actPlay->setChecked(live.playState == LuCueContent::kPlaying);
  ui_->actPause->setChecked(live.playState == LuCueContent::kPaused);
  ui_->actStop->setChecked(live.playState == LuCueContent::kStopped);
  ui_->actStartGenerators->setChecked(live.genState == LuCueContent::kPlaying);
  ui_->actPauseGenerators->setChecked(live.genState == LuCueContent::kPaused);
  ui_->actStopGenerators->setChecked(live.genState == LuCueContent::kStopped);
}

void TMainForm::UpdateBars(const LiveBars& live) {
  // Cue speed, cue editor and panel are disabled while the sequence editor is visible.
  ui_->CueSpeedTBar->setEnabled(!sequenceForm_->isVisible());
  ui_->actCue->setEnabled(!sequenceForm_->isVisible());
  ui_->actControlPanel->setEnabled(!sequenceForm_->isVisible());
  ShowBar(*ui_->CueSpeedTBar, live.cueSpeed, "CUE SPEED");
  ShowBar(*ui_->GenSpeedTBar, live.genSpeed, "GENERATORS SPEED");
  ShowBar(*ui_->GenAmplitudeTBar, live.genAmplitude, "GENERATORS AMPLITUDE");
}

// Entries beyond the list keep whatever they showed.
void TMainForm::UpdateRecent() {
  const std::vector<std::string>& recent = files_.Recent();
  // Bounded by both the list and the five actions.
  for (std::size_t i = 0; i < recent.size() && i < recentActions_.size(); ++i) {
    // Only the file's stem shows, e.g. "/home/show/club.qv" gives "club".
    recentActions_[i]->setText(toQ(std::filesystem::path(recent[i]).stem().string()));
    recentActions_[i]->setVisible(true);
  }
}

void TMainForm::UpdateCaption() {
  const LinkState link = runner_.State();
  CaptionFacts facts;
  facts.usbConnected = link.usbConnected;
  facts.usbPort = link.usbPort;
  facts.lanActive = link.link == ModuleLink::Lan;
  facts.lanName = link.lanName;
  facts.projectFileName = files_.ProjectFileName();
  // The translated text the caption uses when no module carries the show.
  facts.noModule = Translate("no DMX module");
  for (const OutputTarget& output : runner_.Outputs()) facts.outputs.push_back(OutputCaption(output));
  const QString caption = toQ(WindowCaption(facts));
  // Set only on a change, since this runs on every idle tick.
  if (windowTitle() != caption) setWindowTitle(caption);
}
