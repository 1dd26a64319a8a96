#pragma once

#include <QGroupBox>
#include <cstddef>
#include <memory>
#include <optional>

#include "library/FunctionEdits.h"

class QTableWidgetItem;

namespace Ui {
class TValueList;
}

// One list of fixed channel values ("Reset", "Blackout", "Lamp ON", "Lamp OFF"): "Active", the
// grid of channels and values, "Add" through the channel dialog and "Remove". Edits go to the
// list at once.
class TValueList : public QGroupBox {
  Q_OBJECT

 public:
  TValueList(LuChValue& values, const char* caption, QWidget* parent);
  ~TValueList() override;

  void refreshFromList();

 private:
  void fillGrid(std::optional<std::size_t> selectRow);
  void showEnabled();
  void AddBtnClick();
  void RemoveBtnClick();
  void ValuesGridItemChanged(QTableWidgetItem* item);

  std::unique_ptr<Ui::TValueList> ui_;
  LuChValue& values_;
  LuEditChValue edit_;
  bool filling_ = false;
};
