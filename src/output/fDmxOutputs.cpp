/*
 * Edits the output list held in list_, shown as a grid with one row per output plus edit boxes for
 * the selected one. An edit that reads is written at once through Set and redraws only its row;
 * one that does not is kept in problem_, which blocks OK. showing_ marks grid rebuilds so that the
 * cellChanged and selection signals they raise are ignored. A search fills a second grid with
 * Art-Net nodes that can be added as outputs. OK passes the list to the context's apply callback
 * and closes only if that succeeds.
 */
#include "output/fDmxOutputs.h"

#include <QSignalBlocker>
#include <string>
#include <utility>

#include "common/MessageText.h"
#include "controls/BusyCursor.h"
#include "controls/GridCell.h"
#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "output/ArtNetAdapters.h"
#include "ui_fDmxOutputs.h"

namespace {

// The enum values are the grid's column indexes, used directly with setItem and item.
enum OutputColumn { kProtocolColumn, kAddressColumn, kUniverse1Column, kUniverse2Column, kEnabledColumn };
enum NodeColumn { kNodeAddressColumn, kNodeNameColumn, kNodeUniversesColumn };

// Cells can be selected but not edited in place; the enabled column adds a check box to these
// flags.
constexpr Qt::ItemFlags kShown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

QString protocolCaption(OutputProtocol protocol) {
  switch (protocol) {
    case OutputProtocol::ArtNet:
      return QStringLiteral("Art-Net");
    case OutputProtocol::Sacn:
      return QStringLiteral("sACN");
    case OutputProtocol::Ola:
      break;
  }
  // Ola breaks out of the switch to reach this line, as would any value outside the enum.
  return QStringLiteral("OLA");
}

// Where an output without an address goes.
QString defaultDestination(OutputProtocol protocol) {
  switch (protocol) {
    case OutputProtocol::ArtNet:
      return tr8("broadcast");
    case OutputProtocol::Sacn:
      return tr8("multicast");
    case OutputProtocol::Ola:
      break;
  }
  return tr8("this computer");
}

QString addressCaption(const OutputTarget& target) {
  // A set address shows as dotted text; an output without one shows its protocol's destination
  // instead, e.g. broadcast for Art-Net.
  return target.address ? toQ(Ipv4Text(*target.address)) : defaultDestination(target.protocol);
}

QString universesCaption(const std::vector<std::uint16_t>& universes) {
  QStringList texts;
  // For example, universes 0, 1 and 15 read "0 1 15"; an empty list gives an empty caption.
  for (const std::uint16_t universe : universes) texts << QString::number(universe);
  return texts.join(QStringLiteral(" "));
}

}  // namespace

TDmxOutputsForm::TDmxOutputsForm(Context context, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TDmxOutputsForm>()),
      context_(std::move(context)),
      list_(context_.outputs) {
  ui_->setupUi(this);
  TranslateForm(this);
  ui_->OutputsGrid->setAccessibleName(ui_->OutputsLbl->text());
  ui_->NodesGrid->setAccessibleName(ui_->NodesBox->title());
  // It stays off until a search finds nodes.
  ui_->AddNodeBtn->setEnabled(false);
  Connect();
  ShowOutputs(list_.Outputs().empty() ? std::nullopt : std::optional<std::size_t>(0));
}

// The grids outlive this part of the window and report their clearing to slots no longer there.
TDmxOutputsForm::~TDmxOutputsForm() {
  disconnect(ui_->OutputsGrid, nullptr, this, nullptr);
  disconnect(ui_->NodesGrid, nullptr, this, nullptr);
}

void TDmxOutputsForm::Connect() {
  connect(ui_->AddArtNetBtn, &QPushButton::clicked, this, [this] { Add(list_.Add(OutputProtocol::ArtNet)); });
  connect(ui_->AddSacnBtn, &QPushButton::clicked, this, [this] { Add(list_.Add(OutputProtocol::Sacn)); });
  connect(ui_->AddOlaBtn, &QPushButton::clicked, this, [this] { Add(list_.Add(OutputProtocol::Ola)); });
  connect(ui_->RemoveBtn, &QPushButton::clicked, this, &TDmxOutputsForm::RemoveBtnClick);
  connect(ui_->SearchBtn, &QPushButton::clicked, this, &TDmxOutputsForm::SearchBtnClick);
  connect(ui_->AddNodeBtn, &QPushButton::clicked, this, &TDmxOutputsForm::AddNodeBtnClick);
  connect(ui_->NodesGrid, &QTableWidget::cellDoubleClicked, this, &TDmxOutputsForm::AddNodeBtnClick);
  connect(ui_->OkBtn, &QPushButton::clicked, this, &TDmxOutputsForm::OkBtnClick);
  connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->OutputsGrid, &QTableWidget::itemSelectionChanged, this, &TDmxOutputsForm::ShowFields);
  connect(ui_->OutputsGrid, &QTableWidget::cellChanged, this, &TDmxOutputsForm::OutputsGridItemChanged);
  connect(ui_->ProtocolCBox, &QComboBox::currentIndexChanged, this, &TDmxOutputsForm::ProtocolChanged);
  // textEdited fires only on typing, not on setText, so ShowFields can fill these boxes without
  // writing them back.
  for (QLineEdit* edit : {ui_->AddressEdit, ui_->Universe1Edit, ui_->Universe2Edit})
    connect(edit, &QLineEdit::textEdited, this, &TDmxOutputsForm::FieldsEdited);
  // toggled also fires on setChecked, which is why ShowFields and OutputsGridItemChanged block
  // this check box's signals.
  connect(ui_->EnabledCheck, &QCheckBox::toggled, this, &TDmxOutputsForm::FieldsEdited);
}

void TDmxOutputsForm::ShowOutputs(std::optional<std::size_t> selected) {
  // Every setItem, selection change and check state raises a signal here; with showing_ set, both
  // grid handlers return early.
  showing_ = true;
  QTableWidget& grid = *ui_->OutputsGrid;
  grid.clearSelection();
  grid.setRowCount(static_cast<int>(list_.Outputs().size()));
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (const int column : {kProtocolColumn, kAddressColumn, kUniverse1Column, kUniverse2Column})
      grid.setItem(row, column, GridCell(QString()));
    grid.setItem(row, kEnabledColumn, GridCell(tr8("Enabled"), kShown | Qt::ItemIsUserCheckable));
    ShowRow(static_cast<std::size_t>(row));
  }
  showing_ = false;
  // Selection happens after showing_ is cleared. ShowFields is then called directly, since with no
  // selection no signal reaches it.
  if (selected) grid.selectRow(static_cast<int>(*selected));
  ShowFields();
}

void TDmxOutputsForm::ShowRow(std::size_t index) {
  // exchange keeps the caller's state: inside ShowOutputs showing_ stays set, and after an edit it
  // goes back to false.
  const bool wasShowing = std::exchange(showing_, true);
  const OutputTarget& target = list_.Outputs()[index];
  const OutputFields fields = FieldsOf(target);
  QTableWidget& grid = *ui_->OutputsGrid;
  const auto row = static_cast<int>(index);
  grid.item(row, kProtocolColumn)->setText(protocolCaption(fields.protocol));
  grid.item(row, kAddressColumn)->setText(addressCaption(target));
  grid.item(row, kUniverse1Column)->setText(toQ(fields.universe1));
  grid.item(row, kUniverse2Column)->setText(toQ(fields.universe2));
  // setCheckState raises cellChanged; showing_ keeps that from being taken as a user toggle.
  grid.item(row, kEnabledColumn)->setCheckState(fields.enabled ? Qt::Checked : Qt::Unchecked);
  showing_ = wasShowing;
}

// The fields show the selected output as it stands, so a value that did not read is dropped.
void TDmxOutputsForm::ShowFields() {
  // During a rebuild the selection is not settled yet; ShowOutputs calls this again at its end.
  if (showing_) return;
  const auto selected = SelectedOutput();
  ui_->OutputBox->setEnabled(selected.has_value());
  ui_->RemoveBtn->setEnabled(selected.has_value());
  const OutputFields fields = selected ? FieldsOf(list_.Outputs()[*selected]) : OutputFields{};
  // These blockers stop setCurrentIndex from running ProtocolChanged and setChecked from running
  // FieldsEdited, either of which would write the shown values back.
  const QSignalBlocker protocol(ui_->ProtocolCBox);
  const QSignalBlocker enabled(ui_->EnabledCheck);
  ui_->ProtocolCBox->setCurrentIndex(static_cast<int>(fields.protocol));
  ui_->AddressEdit->setText(toQ(fields.address));
  ShowAddressUse(fields.protocol);
  ui_->Universe1Edit->setText(toQ(fields.universe1));
  ui_->Universe2Edit->setText(toQ(fields.universe2));
  ui_->EnabledCheck->setChecked(fields.enabled);
  // A pending problem belongs to the previous selection, so it is dropped with it.
  problem_.reset();
  ui_->ProblemLbl->clear();
}

// Each edit that reads updates the output at once; one that does not is named under the fields
// until it is mended.
void TDmxOutputsForm::FieldsEdited() {
  const auto selected = SelectedOutput();
  if (!selected) return;
  const Status set = list_.Set(*selected, ReadFields());
  problem_ = messageOf(set);
  ui_->ProblemLbl->setText(problem_ ? toQ(MessageText(*problem_)) : QString());
  // On failure only the message changes; the row is not redrawn.
  if (set) ShowRow(*selected);
}

// Universes left at the old protocol's defaults move to the new one's; OLA takes no address.
void TDmxOutputsForm::ProtocolChanged() {
  const auto selected = SelectedOutput();
  if (!selected) return;
  const OutputFields old = FieldsOf(list_.Outputs()[*selected]);
  const auto protocol = static_cast<OutputProtocol>(ui_->ProtocolCBox->currentIndex());
  // The defaults are formatted through FieldsOf so they compare as text with the boxes. Universes
  // still at the old protocol's defaults switch to the new one's; edited ones are kept.
  const OutputFields oldDefaults = FieldsOf({old.protocol, std::nullopt, DefaultUniverses(old.protocol), true});
  const OutputFields newDefaults = FieldsOf({protocol, std::nullopt, DefaultUniverses(protocol), true});
  if (ui_->Universe1Edit->text() == toQ(oldDefaults.universe1) &&
      ui_->Universe2Edit->text() == toQ(oldDefaults.universe2)) {
    ui_->Universe1Edit->setText(toQ(newDefaults.universe1));
    ui_->Universe2Edit->setText(toQ(newDefaults.universe2));
  }
  // The box is cleared before FieldsEdited reads it, so an Ola output is stored without an
  // address.
  if (protocol == OutputProtocol::Ola) ui_->AddressEdit->clear();
  ShowAddressUse(protocol);
  FieldsEdited();
}

// An empty address shows where the output goes without one.
void TDmxOutputsForm::ShowAddressUse(OutputProtocol protocol) {
  ui_->AddressEdit->setEnabled(protocol != OutputProtocol::Ola);
  ui_->AddressEdit->setPlaceholderText(defaultDestination(protocol));
}

void TDmxOutputsForm::OutputsGridItemChanged(int row, int column) {
  // Only the enabled column is toggled by the user; any other cellChanged comes from filling the
  // grid.
  if (showing_ || column != kEnabledColumn || row < 0) return;
  const auto index = static_cast<std::size_t>(row);
  OutputFields fields = FieldsOf(list_.Outputs()[index]);
  fields.enabled = ui_->OutputsGrid->item(row, column)->checkState() == Qt::Checked;
  // The result is ignored, since only enabled differs from fields read back from the stored
  // output.
  static_cast<void>(list_.Set(index, fields));
  // The edit box's check follows when the toggled row is the selected one, and is blocked so
  // FieldsEdited does not run again.
  if (SelectedOutput() == index) {
    const QSignalBlocker blocker(ui_->EnabledCheck);
    ui_->EnabledCheck->setChecked(fields.enabled);
  }
}

void TDmxOutputsForm::Add(std::size_t index) {
  ShowOutputs(index);
  ui_->AddressEdit->setFocus();
}

void TDmxOutputsForm::RemoveBtnClick() {
  const auto selected = SelectedOutput();
  if (!selected) return;
  list_.Remove(*selected);
  const std::size_t count = list_.Outputs().size();
  // The same position stays selected, or the new last row when the last was removed: removing
  // index 2 of 3 selects index 1.
  ShowOutputs(count == 0 ? std::nullopt : std::optional<std::size_t>(std::min(*selected, count - 1)));
}

void TDmxOutputsForm::SearchBtnClick() {
  // findNodes runs before anything else continues, inside WhileBusy. The grid is refilled even
  // when nothing is found, which clears the previous search.
  nodes_ = WhileBusy([this] { return context_.findNodes(); });
  QTableWidget& grid = *ui_->NodesGrid;
  grid.setRowCount(static_cast<int>(nodes_.size()));
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const auto row = static_cast<int>(i);
    grid.setItem(row, kNodeAddressColumn, GridCell(toQ(Ipv4Text(nodes_[i].address))));
    grid.setItem(row, kNodeNameColumn, GridCell(toQ(nodes_[i].shortName)));
    grid.setItem(row, kNodeUniversesColumn, GridCell(universesCaption(nodes_[i].universes)));
  }
  if (!nodes_.empty()) grid.selectRow(0);
  ui_->AddNodeBtn->setEnabled(!nodes_.empty());
}

void TDmxOutputsForm::AddNodeBtnClick() {
  const int row = ui_->NodesGrid->currentRow();
  // currentRow is -1 when no cell is current; that case, like any row past nodes_, adds nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= nodes_.size()) return;
  Add(list_.AddNode(nodes_[static_cast<std::size_t>(row)]));
}

void TDmxOutputsForm::OkBtnClick() {
  // An edit that has not read blocks OK, and its message is shown again.
  if (problem_) {
    ShowUserMessage(*problem_);
    return;
  }
  // When apply fails, the dialog stays open with all its edits.
  if (const Status applied = context_.apply(list_.Outputs()); !applied) {
    ShowUserMessage(applied.error());
    return;
  }
  accept();
}

std::optional<std::size_t> TDmxOutputsForm::SelectedOutput() const {
  const QModelIndexList rows = ui_->OutputsGrid->selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(rows.front().row());
}

OutputFields TDmxOutputsForm::ReadFields() const {
  // The combo box index is cast straight to OutputProtocol, so the box's items must keep the
  // enum's order.
  return {static_cast<OutputProtocol>(ui_->ProtocolCBox->currentIndex()), fromQ(ui_->AddressEdit->text()),
          fromQ(ui_->Universe1Edit->text()), fromQ(ui_->Universe2Edit->text()), ui_->EnabledCheck->isChecked()};
}
