#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "library/QxfImport.h"

namespace Ui {
class TQxfModeForm;
}

// "Import fixture definition": lists the definition's modes with their channel counts and shows
// what each channel of the highlighted mode becomes. OK is offered only for a mode a type can
// hold; the largest mode is highlighted first.
class TQxfModeForm : public QDialog {
  Q_OBJECT

 public:
  TQxfModeForm(QxfDefinition definition, std::string sourceName, QWidget* owner);
  ~TQxfModeForm() override;

  // The highlighted mode as a type; meaningful after the dialog was accepted.
  const QxfImport& imported() const { return *imported_; }

 private:
  void showMode(int row);

  std::unique_ptr<Ui::TQxfModeForm> ui_;
  QxfDefinition definition_;
  std::string sourceName_;
  std::optional<QxfImport> imported_;
};
