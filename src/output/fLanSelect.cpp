/*
 * Runs the LAN module search while the dialog is on screen. showEvent queues Search once; Search
 * hands links_.SearchLan two callbacks, Choose to pick among the addresses found and Step to
 * advance a 100 ms progress counter, and reads the chosen module's serial and status into status_
 * when the link is LAN. Step and Choose block inside nested event loops, so the window keeps
 * painting and answering input while the search holds control.
 */
#include "output/fLanSelect.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "common/Language.h"
#include "controls/GuiText.h"
#include "controls/fTranslate.h"
#include "output/LanSearch.h"
#include "output/ModuleWebClient.h"
#include "ui_fLanSelect.h"

namespace {

constexpr int kStepMs = 100;

std::string lineOf(const FoundModule& module) { return module.address + "   " + module.name; }

// Blocks the caller for the given time while a nested event loop keeps handling events.
void waitFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

TArtNetSelForm::TArtNetSelForm(OutputLinks& links, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      links_(links),
      ui_(std::make_unique<Ui::TArtNetSelForm>()) {
  ui_->setupUi(this);
  // Step caps the bar at kDecideAt, so the bar stays full while counter_ goes on counting toward
  // kCloseAt.
  ui_->SearchPBar->setRange(0, LanSearch::kDecideAt);
  ui_->SearchPBar->setValue(0);
  // Only Choose enables OK, and Search later reads that state to tell that the user made a choice.
  ui_->OkBtn->setEnabled(false);
  TranslateForm(this);
}

TArtNetSelForm::~TArtNetSelForm() = default;

void TArtNetSelForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent comes again each time the window is shown; the search must run only once.
  if (started_) return;
  started_ = true;
  // A zero-delay timer starts Search only after control returns to the event loop, once this show
  // event has finished.
  QTimer::singleShot(0, this, &TArtNetSelForm::Search);
}

// A choice made with "OK" closes the window at once; otherwise it stays until its counter ends.
void TArtNetSelForm::Search() {
  busy_.emplace();
  const ModuleLink link =
      links_.SearchLan([this](const std::vector<std::string>& ips) { return Choose(ips); }, [this] { Step(); });
  // Choose may already have dropped the busy cursor; resetting an empty optional does nothing.
  busy_.reset();
  if (link == ModuleLink::Lan) ReadStatus();
  // An enabled OK means Choose waited for a click, which has already happened.
  if (ui_->OkBtn->isEnabled()) {
    accept();
    return;
  }
  // Without a LAN link the box shows the "not found" text; either way the window waits until
  // counter_ reaches kCloseAt before it closes itself.
  if (link != ModuleLink::Lan) ShowLines({Translate(LanSearch::kNotFoundText)});
  while (counter_ < LanSearch::kCloseAt) Step();
  accept();
}

void TArtNetSelForm::Step() {
  waitFor(kStepMs);
  ++counter_;
  ui_->SearchPBar->setValue(std::min(counter_, LanSearch::kDecideAt));
}

// One module is taken as it is; of several the user picks one.
std::size_t TArtNetSelForm::Choose(const std::vector<std::string>& ips) {
  std::vector<std::string> lines;
  // Only modules reached over the LAN are listed; the returned index is the row chosen in this
  // box.
  for (const FoundModule& module : links_.Found())
    if (module.link == ModuleLink::Lan) lines.push_back(lineOf(module));
  ShowLines(lines);
  // A single address is taken without waiting, and OK stays disabled.
  if (ips.size() == 1) return 0;
  busy_.reset();
  ui_->OkBtn->setEnabled(true);
  // The nested loop ends only when OK is clicked; reject() does nothing, so the window cannot be
  // dismissed another way.
  QEventLoop choice;
  connect(ui_->OkBtn, &QPushButton::clicked, &choice, &QEventLoop::quit);
  choice.exec();
  return static_cast<std::size_t>(ui_->ModuleCBox->currentIndex());
}

void TArtNetSelForm::ShowLines(const std::vector<std::string>& lines) {
  ui_->ModuleCBox->clear();
  for (const std::string& line : lines) ui_->ModuleCBox->addItem(toQ(line));
  ui_->ModuleCBox->setCurrentIndex(0);
}

void TArtNetSelForm::ReadStatus() {
  // Holds the busy cursor for the two web reads, both of which fill status_.
  const BusyCursor busy;
  ModuleWebClient client;
  client.SetAddress(links_.Carrier().address);
  client.ReadSerial(StatusReader::Selection, status_);
  client.ReadStatus(StatusReader::Selection, status_);
}
