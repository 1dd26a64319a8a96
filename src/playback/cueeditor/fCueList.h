#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>

#include "playback/cueeditor/CueListPicker.h"
#include "playback/engine/Seque.h"

class QTableWidget;

// "Available CUEs": accepted with the chosen cue's index by "Load" or a double click. It opens on
// the row the picker chose last.
class TCueListForm : public QDialog {
  Q_OBJECT

 public:
  TCueListForm(const LuSeque& store, LuCueListPicker& picker, QWidget* owner);

  std::optional<std::size_t> chosen() const { return chosen_; }

 private:
  void load();

  const LuSeque& store_;
  LuCueListPicker& picker_;
  QTableWidget* grid_;
  std::optional<std::size_t> chosen_;
};
