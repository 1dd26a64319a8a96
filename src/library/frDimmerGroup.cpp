/*
 * Builds one dimmer channel's controls in a group box and keeps them in step with the dimmer they
 * are bound to. The constructor adds the chosen fields in order through addField, which makes each
 * control with addCheckBox, addEdit or addValue and wires it to the matching setter of the
 * LuDimmerEdit, or of the LuStrobeEdit for Off. The group reads the dimmer only through the const
 * reference dimmer_, so every change goes through the binding and is then read back. showValues
 * puts the dimmer's values into the controls, enableControls applies the binding's checkBoxEnabled
 * and editsEnabled(), and refresh runs both.
 */
#include "library/frDimmerGroup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "controls/GuiText.h"
#include "library/FunctionEdits.h"
#include "library/fEditDone.h"

namespace {

QString numberText(int value) { return QString::number(value); }

// What the check box shows is the dimmer's already; only the user's toggles go back to it.
void showChecked(QCheckBox* box, bool checked) {
  // Fields not chosen leave their pointer null, so an absent check box is skipped.
  if (box == nullptr) return;
  // Blocking signals keeps setChecked from firing toggled, which would write the shown value back
  // through the binding and, for Active, run refresh again.
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

}  // namespace

// The plain dimmer has no strobe binding, so addField makes no control for Off.
TDimmerGroup::TDimmerGroup(const char* caption, const QString& prefix, const std::vector<DimmerField>& fields,
                           LuDimmerEdit& edit, const LuDimmer& dimmer, QWidget* parent)
    : TDimmerGroup(caption, prefix, fields, edit, nullptr, dimmer, parent) {}

// The one strobe binding serves twice: as edit_ for the shared fields and as strobe_ for Off.
TDimmerGroup::TDimmerGroup(const char* caption, const QString& prefix, const std::vector<DimmerField>& fields,
                           LuStrobeEdit& edit, const LuDimmer& strobe, QWidget* parent)
    : TDimmerGroup(caption, prefix, fields, edit, &edit, strobe, parent) {}

TDimmerGroup::TDimmerGroup(const char* caption, const QString& prefix, const std::vector<DimmerField>& fields,
                           LuDimmerEdit& edit, LuStrobeEdit* strobe, const LuDimmer& dimmer, QWidget* parent)
    : QGroupBox(*caption == '\0' ? QString() : tr8(caption), parent), edit_(edit), strobe_(strobe), dimmer_(dimmer) {
  setObjectName(prefix + "GBox");
  // The layout is installed before any field is added, because addCheckBox and addEdit add to
  // layout().
  auto* row = new QHBoxLayout(this);
  for (const DimmerField field : fields) addField(field, prefix);
  // Only the Name edit stretches, so without it the stretch keeps the fixed-width number edits
  // packed to the left.
  if (name_ == nullptr) row->addStretch();
  refresh();
}

void TDimmerGroup::addField(DimmerField field, const QString& prefix) {
  switch (field) {
    case DimmerField::Active:
    case DimmerField::ActiveShown:
      // Both Active variants share one check box; ActiveShown leaves it unconnected, and
      // enableControls keeps it disabled.
      active_ = addCheckBox("Active", prefix + "ActiveChk");
      activeShownOnly_ = field == DimmerField::ActiveShown;
      if (!activeShownOnly_)
        connect(active_, &QCheckBox::toggled, this, [this](bool on) {
          edit_.setActive(on);
          // Switching the dimmer's own Active can change editsEnabled(), so the whole group is
          // refreshed, not just its values.
          refresh();
        });
      return;
    case DimmerField::Invert:
      invert_ = addCheckBox("Invert", prefix + "InvertChk");
      connect(invert_, &QCheckBox::toggled, this, [this](bool on) { edit_.setInvert(on); });
      return;
    case DimmerField::Channel:
    case DimmerField::Ch:
      channel_ = addValue(field == DimmerField::Ch ? "Ch." : "Channel", prefix + "ChannelEdit",
                          [this](std::string_view text) { edit_.setChannelText(text); });
      return;
    case DimmerField::Min:
      min_ = addValue("Min", prefix + "MinEdit", [this](std::string_view text) { edit_.setMinText(text); });
      return;
    case DimmerField::Max:
      max_ = addValue("Max", prefix + "MaxEdit", [this](std::string_view text) { edit_.setMaxText(text); });
      return;
    case DimmerField::Name:
    case DimmerField::NameShown:
      name_ = addEdit("Name", prefix + "NameEdit", false);
      name_->setReadOnly(field == DimmerField::NameShown);
      // A read-only name is only ever set by showValues, so no edit-done handler is bound to it.
      if (!name_->isReadOnly()) WhenEditDone(*name_, [this] { edit_.setName(fromQ(name_->text())); });
      return;
    case DimmerField::Off:
      // Without a strobe binding, Off makes no control and off_ stays null, so showValues and
      // enableControls skip it.
      if (strobe_ != nullptr)
        off_ = addValue("Off", prefix + "OffEdit", [this](std::string_view text) { strobe_->setOffText(text); });
      return;
  }
}

QCheckBox* TDimmerGroup::addCheckBox(const char* caption, const QString& name) {
  auto* box = new QCheckBox(tr8(caption), this);
  box->setObjectName(name);
  box->setAccessibleName(accessibleNameOf(box->text()));
  layout()->addWidget(box);
  return box;
}

QLineEdit* TDimmerGroup::addEdit(const char* caption, const QString& name, bool number) {
  auto* label = new QLabel(tr8(caption), this);
  auto* edit = new QLineEdit(this);
  // The label is the edit's buddy, which also lets enableControls dim the label along with its
  // edit.
  label->setBuddy(edit);
  labels_.push_back(label);
  edit->setObjectName(name);
  edit->setAccessibleName(accessibleNameOf(label->text()));
  if (number) {
    edit->setAlignment(Qt::AlignRight);
    // Room for four digits plus a 12-pixel margin.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  } else {
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 10);
  }
  // The cast holds because the constructor installs a QHBoxLayout before any field is added.
  auto& row = static_cast<QHBoxLayout&>(*layout());
  row.addWidget(label);
  row.addWidget(edit, number ? 0 : 1);
  return edit;
}

QLineEdit* TDimmerGroup::addValue(const char* caption, const QString& name,
                                  std::function<void(std::string_view)> take) {
  QLineEdit* edit = addEdit(caption, name, true);
  // After take, showValues reads the dimmer back, so a refused text is replaced by the number the
  // dimmer still holds.
  WhenEditDone(*edit, [this, edit, take = std::move(take)] {
    take(fromQ(edit->text()));
    showValues();
  });
  return edit;
}

QString TDimmerGroup::accessibleNameOf(const QString& caption) const {
  // With the title "Strobe", the Min edit is named "Strobe Min".
  return title().isEmpty() ? caption : title() + " " + caption;
}

void TDimmerGroup::refresh() {
  showValues();
  enableControls();
}

void TDimmerGroup::showValues() {
  showChecked(active_, dimmer_.active);
  showChecked(invert_, dimmer_.invert);
  if (channel_ != nullptr) channel_->setText(numberText(dimmer_.channel));
  if (min_ != nullptr) min_->setText(numberText(dimmer_.min));
  if (max_ != nullptr) max_->setText(numberText(dimmer_.max));
  if (name_ != nullptr) name_->setText(toQ(dimmer_.name));
  if (off_ != nullptr) off_->setText(numberText(dimmer_.offValue));
}

void TDimmerGroup::enableControls() {
  // Active is usable only when the binding allows the check box and the field is not ActiveShown.
  if (active_ != nullptr) active_->setEnabled(edit_.checkBoxEnabled && !activeShownOnly_);
  const bool editable = edit_.editsEnabled();
  for (QWidget* control : std::initializer_list<QWidget*>{invert_, channel_, min_, max_, name_, off_})
    if (control != nullptr) control->setEnabled(editable);
  // Each label follows its buddy, the edit it was paired with in addEdit.
  for (QLabel* label : labels_) label->setEnabled(label->buddy()->isEnabled());
}
