#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>

#include "playback/engine/Seque.h"
#include "playback/seqeditor/SequenceRows.h"

class QTableWidget;

// "Available sequences": accepted with the chosen sequence's index by "Load" or a double click.
class TSeqListForm : public QDialog {
  Q_OBJECT

 public:
  TSeqListForm(const LuSeque& store, QWidget* owner);

  std::optional<std::size_t> chosen() const { return chosen_; }

 private:
  void load();

  LuSequencePicker picker_;
  QTableWidget* grid_;
  std::optional<std::size_t> chosen_;
};
