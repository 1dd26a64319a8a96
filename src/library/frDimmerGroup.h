#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

class LuDimmerEdit;
class LuStrobeEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
struct LuDimmer;

// The controls a dimmer group shows, in the order given.
enum class DimmerField {
  Active,       // "Active", the dimmer's own switch
  ActiveShown,  // "Active" as the owning function sets it; not the user's to change here
  Invert,
  Channel,  // captioned "Channel"
  Ch,       // the same, captioned "Ch."
  Min,
  Max,
  Name,
  NameShown,  // the name as the owning function sets it
  Off,        // the strobe's "Off" value; only with a strobe binding
};

// Active, Invert, "Channel", "Min", "Max", "Name": an auxiliary channel or an optic.
inline const std::vector<DimmerField> kDimmerGroupFields = {DimmerField::Active,  DimmerField::Invert,
                                                            DimmerField::Channel, DimmerField::Min,
                                                            DimmerField::Max,     DimmerField::Name};

// One named channel of a fixture type in a group box, bound to the dimmer's binding. A typed value
// is taken when its field is left or Enter is pressed; a refused one is put back from the dimmer.
// Object names are the prefix and the control ("Optic1ChannelEdit", "Optic1ActiveChk"), accessible
// names the caption and the control's caption; an empty caption leaves the frame untitled and
// the controls named by their own captions. The texts are translated as the group is made, so a
// page makes its groups after its own TranslateForm, and calls TakePendingEdit when it goes.
class TDimmerGroup : public QGroupBox {
 public:
  TDimmerGroup(const char* caption, const QString& prefix, const std::vector<DimmerField>& fields, LuDimmerEdit& edit,
               const LuDimmer& dimmer, QWidget* parent);
  // The strobe: may show DimmerField::Off.
  TDimmerGroup(const char* caption, const QString& prefix, const std::vector<DimmerField>& fields, LuStrobeEdit& edit,
               const LuDimmer& strobe, QWidget* parent);

  // Shows the dimmer's values; the edits are usable per the binding's editsEnabled().
  void refresh();

 private:
  TDimmerGroup(const char* caption, const QString& prefix, const std::vector<DimmerField>& fields, LuDimmerEdit& edit,
               LuStrobeEdit* strobe, const LuDimmer& dimmer, QWidget* parent);

  void addField(DimmerField field, const QString& prefix);
  QCheckBox* addCheckBox(const char* caption, const QString& name);
  QLineEdit* addEdit(const char* caption, const QString& name, bool number);
  // A number edit whose text goes to take; what the dimmer then holds is shown again.
  QLineEdit* addValue(const char* caption, const QString& name, std::function<void(std::string_view)> take);
  QString accessibleNameOf(const QString& caption) const;
  void showValues();
  void enableControls();

  LuDimmerEdit& edit_;
  LuStrobeEdit* strobe_;
  const LuDimmer& dimmer_;
  QCheckBox* active_ = nullptr;
  QCheckBox* invert_ = nullptr;
  QLineEdit* channel_ = nullptr;
  QLineEdit* min_ = nullptr;
  QLineEdit* max_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* off_ = nullptr;
  std::vector<QLabel*> labels_;
  bool activeShownOnly_ = false;
};
