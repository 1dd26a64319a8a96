/*
 * Edits one fixture type through a stack of pages chosen from a tree. kPages gives, in tree order,
 * each node's caption, object name and a factory that builds the page on the part of the type that
 * page edits. The constructor adds each tree item and its page at the same index, so tree row i
 * and panel index i are always the same page. Moving between nodes calls leavePage on the page
 * left and refreshFromType on the page shown. OK makes the shown page leave first, then asks the
 * library commands whether the type may be accepted, and keeps the dialog open if it is refused.
 */
#include "library/fDevice.h"

#include <QTreeWidget>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/LibraryCommands.h"
#include "library/fEditDone.h"
#include "library/frColorMixer.h"
#include "library/frDimmers.h"
#include "library/frGeneral.h"
#include "library/frLight.h"
#include "library/frOptic.h"
#include "library/frPanTilt.h"
#include "library/frWheel.h"
#include "ui_fDevice.h"

namespace {

// A node of the tree and the page it shows.
struct PageKind {
  const char* caption;
  const char* objectName;
  TDevicePage* (*make)(LuDevice& device, QWidget* parent);
};

using Page = TDevicePage*;

// The entry order sets both the tree rows and the indexes that showPage and page() take.
constexpr std::array<PageKind, TDeviceForm::kPageCount> kPages = {{
    {"General", "GeneralPage", [](LuDevice& d, QWidget* p) -> Page { return new TGeneralFrame(d, p); }},
    {"Light", "LightPage", [](LuDevice& d, QWidget* p) -> Page { return new TLightFrame(d, p); }},
    {"Pan/Tilt", "PanTiltPage", [](LuDevice& d, QWidget* p) -> Page { return new TPanTiltFrame(d.panTilt, p); }},
    {"Color 1", "Color1Page",
     [](LuDevice& d, QWidget* p) -> Page { return new TWheelFrame(d.colour1, "Color palette", p); }},
    {"Color 2", "Color2Page", [](LuDevice& d, QWidget* p) -> Page { return new TColorMixerFrame(d.colour2, p); }},
    {"Gobo 1", "Gobo1Page",
     [](LuDevice& d, QWidget* p) -> Page { return new TWheelFrame(d.gobo1, "Gobo palette", p); }},
    {"Gobo 2", "Gobo2Page",
     [](LuDevice& d, QWidget* p) -> Page { return new TWheelFrame(d.gobo2, "Gobo palette", p); }},
    {"Effect 1", "Effect1Page",
     [](LuDevice& d, QWidget* p) -> Page { return new TWheelFrame(d.effect1, "Effect palette", p); }},
    {"Effect 2", "Effect2Page",
     [](LuDevice& d, QWidget* p) -> Page { return new TWheelFrame(d.effect2, "Effect palette", p); }},
    {"Optic", "OpticPage", [](LuDevice& d, QWidget* p) -> Page { return new TOpticFrame(d.optic, p); }},
    {"Dimmers", "DimmersPage", [](LuDevice& d, QWidget* p) -> Page { return new TDimmersFrame(d.dimmers, p); }},
}};

}  // namespace

TDeviceForm::TDeviceForm(LuDevice& edited, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TDeviceForm>()), edited_(edited) {
  ui_->setupUi(this);
  TranslateForm(this);
  setWindowTitle(toQ(edited_.name));
  ui_->PagesTree->setAccessibleName(tr8("Pages"));
  for (std::size_t i = 0; i < kPageCount; ++i) {
    ui_->PagesTree->addTopLevelItem(new QTreeWidgetItem(QStringList(tr8(kPages[i].caption))));
    // Each page is parented to PagePanel, so Qt deletes it with the panel; pages_ only holds plain
    // pointers.
    pages_[i] = kPages[i].make(edited_, ui_->PagePanel);
    pages_[i]->setObjectName(kPages[i].objectName);
    ui_->PagePanel->addWidget(pages_[i]);
  }
  connect(ui_->PagesTree, &QTreeWidget::currentItemChanged, this, &TDeviceForm::PagesTreeCurrentItemChanged);
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TDeviceForm::OkBtnClick);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &TDeviceForm::reject);
  // Selecting row 0 goes through the signal connected above, so the first page is refreshed like
  // any other page.
  showPage(0);
}

TDeviceForm::~TDeviceForm() {
  // The pending edit is taken while the pages still exist. The tree is then disconnected so that
  // its teardown cannot call PagesTreeCurrentItemChanged on a form that is being destroyed.
  TakePendingEdit(*this);
  disconnect(ui_->PagesTree, nullptr, this, nullptr);
}

void TDeviceForm::showPage(std::size_t index) {
  // An index out of range is ignored.
  if (index < kPageCount) ui_->PagesTree->setCurrentItem(ui_->PagesTree->topLevelItem(static_cast<int>(index)));
}

void TDeviceForm::PagesTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  const int left = ui_->PagesTree->indexOfTopLevelItem(previous);
  const int chosen = ui_->PagesTree->indexOfTopLevelItem(current);
  // indexOfTopLevelItem returns -1 for a null item, as on the first selection, so there is then no
  // page to leave.
  if (left >= 0) pages_[static_cast<std::size_t>(left)]->leavePage();
  if (chosen < 0) return;
  ui_->PagePanel->setCurrentIndex(chosen);
  // Reloading from the type lets the page show whatever the other pages changed.
  pages_[static_cast<std::size_t>(chosen)]->refreshFromType();
}

TDevicePage& TDeviceForm::currentPage() const {
  // Relies on the panel having a current page, which the constructor sets through showPage(0).
  return *pages_[static_cast<std::size_t>(ui_->PagePanel->currentIndex())];
}

// The page shown is left as the window would be, so what it holds back counts.
void TDeviceForm::OkBtnClick() {
  TDevicePage& page = currentPage();
  page.leavePage();
  // On a refusal the dialog stays open, and the page reloads to show the type as leavePage left
  // it.
  if (const auto refusal = LuLibraryCommands::refuseOnOk(edited_)) {
    ShowUserMessage(*refusal);
    page.refreshFromType();
    return;
  }
  accept();
}
