#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTableWidget;

// A modal list of numbered names to pick one from: "Load" or a double click accepts with what the
// chooser makes of the row; "Cancel" or Escape gives nothing.
class TPickListForm : public QDialog {
  Q_OBJECT

 public:
  using Choose = std::function<std::optional<std::size_t>(std::size_t row)>;

  TPickListForm(const QString& caption, const QString& nameHeader, const char* gridName,
                const std::vector<std::string>& names, std::size_t openingRow, Choose choose, QWidget* owner);

  std::optional<std::size_t> chosen() const { return chosen_; }

 private:
  void load();

  Choose choose_;
  QTableWidget* grid_;
  std::optional<std::size_t> chosen_;
};
