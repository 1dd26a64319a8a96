#include "library/fDevice.h"

#include <QTreeWidget>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/LibraryCommands.h"
#include "library/fEditDone.h"
#include "library/frDimmers.h"
#include "library/frGeneral.h"
#include "library/frLight.h"
#include "ui_fDevice.h"

namespace {

struct PageName {
  const char* caption;
  const char* objectName;
};

constexpr std::array<PageName, TDeviceForm::kPageCount> kPages = {{
    {"General", "GeneralPage"},
    {"Light", "LightPage"},
    {"Pan/Tilt", "PanTiltPage"},
    {"Color 1", "Color1Page"},
    {"Color 2", "Color2Page"},
    {"Gobo 1", "Gobo1Page"},
    {"Gobo 2", "Gobo2Page"},
    {"Effect 1", "Effect1Page"},
    {"Effect 2", "Effect2Page"},
    {"Optic", "OpticPage"},
    {"Dimmers", "DimmersPage"},
}};

// The page of each node, in the tree's order.
TDevicePage* createPage(std::size_t index, LuDevice& device, QWidget* parent) {
  switch (index) {
    case 0:
      return new TGeneralFrame(device, parent);
    case 1:
      return new TLightFrame(device, parent);
    case 10:
      return new TDimmersFrame(device.dimmers, parent);
    default:
      return nullptr;
  }
}

}  // namespace

TDeviceForm::TDeviceForm(LuDevice& edited, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TDeviceForm>()), edited_(edited) {
  ui_->setupUi(this);
  TranslateForm(this);
  setWindowTitle(toQ(edited_.name));
  ui_->PagesTree->setAccessibleName(tr8("Pages"));
  for (std::size_t i = 0; i < kPageCount; ++i) {
    ui_->PagesTree->addTopLevelItem(new QTreeWidgetItem(QStringList(tr8(kPages[i].caption))));
    pages_[i] = createPage(i, edited_, ui_->PagePanel);
    QWidget* shown = pages_[i] != nullptr ? pages_[i] : new QWidget(ui_->PagePanel);
    shown->setObjectName(kPages[i].objectName);
    ui_->PagePanel->addWidget(shown);
  }
  connect(ui_->PagesTree, &QTreeWidget::currentItemChanged, this, &TDeviceForm::PagesTreeCurrentItemChanged);
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TDeviceForm::OkBtnClick);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &TDeviceForm::reject);
  showPage(0);
}

TDeviceForm::~TDeviceForm() {
  TakePendingEdit(*this);
  disconnect(ui_->PagesTree, nullptr, this, nullptr);
}

void TDeviceForm::showPage(std::size_t index) {
  if (index < kPageCount) ui_->PagesTree->setCurrentItem(ui_->PagesTree->topLevelItem(static_cast<int>(index)));
}

void TDeviceForm::PagesTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  const int left = ui_->PagesTree->indexOfTopLevelItem(previous);
  const int chosen = ui_->PagesTree->indexOfTopLevelItem(current);
  if (left >= 0 && pages_[static_cast<std::size_t>(left)] != nullptr) pages_[static_cast<std::size_t>(left)]->leavePage();
  if (chosen < 0) return;
  ui_->PagePanel->setCurrentIndex(chosen);
  if (TDevicePage* page = pages_[static_cast<std::size_t>(chosen)]) page->refreshFromType();
}

TDevicePage* TDeviceForm::currentPage() const {
  const int shown = ui_->PagePanel->currentIndex();
  return shown < 0 ? nullptr : pages_[static_cast<std::size_t>(shown)];
}

// The page shown is left as the window would be, so what it holds back counts.
void TDeviceForm::OkBtnClick() {
  TDevicePage* page = currentPage();
  if (page != nullptr) page->leavePage();
  if (const auto refusal = LuLibraryCommands::refuseOnOk(edited_)) {
    ShowUserMessage(*refusal);
    if (page != nullptr) page->refreshFromType();
    return;
  }
  accept();
}
