#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "library/Device.h"

class TDevicePage;
class QTreeWidgetItem;

namespace Ui {
class TDeviceForm;
}

// The device editor: one fixture type page by page. The pages edit the type they are given at
// once, so the caller hands over a copy and decides what a confirmed copy becomes.
class TDeviceForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::size_t kPageCount = 11;

  TDeviceForm(LuDevice& edited, QWidget* owner);
  ~TDeviceForm() override;

  // Shows the page as selecting its node in the tree does.
  void showPage(std::size_t index);
  TDevicePage& page(std::size_t index) const { return *pages_[index]; }

 private:
  void PagesTreeCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void OkBtnClick();
  TDevicePage& currentPage() const;

  std::unique_ptr<Ui::TDeviceForm> ui_;
  LuDevice& edited_;
  std::array<TDevicePage*, kPageCount> pages_{};
};
