#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/Expected.h"
#include "output/ArtNetNodes.h"
#include "output/OutputListEdit.h"

namespace Ui {
class TDmxOutputsForm;
}

// The standard network outputs: add, remove, enable and route them, with the Art-Net nodes a
// search finds offered. OK hands the list to the caller, which keeps and runs it.
class TDmxOutputsForm : public QDialog {
  Q_OBJECT

 public:
  struct Context {
    std::vector<OutputTarget> outputs;
    std::function<std::vector<ArtNetNode>()> findNodes;
    // A message when the list could not be kept; the window then stays open.
    std::function<Status(const std::vector<OutputTarget>&)> apply;
  };

  TDmxOutputsForm(Context context, QWidget* owner);
  ~TDmxOutputsForm() override;

  const std::vector<OutputTarget>& Outputs() const { return list_.Outputs(); }

 private:
  void Connect();
  void ShowOutputs(std::optional<std::size_t> selected);
  void ShowRow(std::size_t index);
  void ShowFields();
  void FieldsEdited();
  void ProtocolChanged();
  void ShowAddressUse(OutputProtocol protocol);
  void OutputsGridItemChanged(int row, int column);
  void Add(std::size_t index);
  void RemoveBtnClick();
  void SearchBtnClick();
  void AddNodeBtnClick();
  void OkBtnClick();
  std::optional<std::size_t> SelectedOutput() const;
  OutputFields ReadFields() const;

  std::unique_ptr<Ui::TDmxOutputsForm> ui_;
  Context context_;
  OutputListEdit list_;
  std::vector<ArtNetNode> nodes_;
  std::optional<UserMessage> problem_;
  bool showing_ = false;
};
