#pragma once

#include <QDialog>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/BusyCursor.h"
#include "output/ModuleWebStatus.h"
#include "output/OutputLinks.h"

namespace Ui {
class TArtNetSelForm;
}

// The one-second LAN module search, shown while it runs: one module found is taken and the
// window closes by itself a second later, as it does when none answered; of several the user
// picks one with "OK".
class TArtNetSelForm : public QDialog {
  Q_OBJECT

 public:
  TArtNetSelForm(OutputLinks& links, QWidget* owner);
  ~TArtNetSelForm() override;

  // What the chosen module's web service said of itself.
  const ModuleStatus& SelectedStatus() const { return status_; }

 protected:
  // Only the search itself closes the window.
  void reject() override {}
  void showEvent(QShowEvent* event) override;

 private:
  void Search();
  // One 100 ms step of the search window's timer.
  void Step();
  std::size_t Choose(const std::vector<std::string>& ips);
  void ShowLines(const std::vector<std::string>& lines);
  void ReadStatus();

  OutputLinks& links_;
  std::unique_ptr<Ui::TArtNetSelForm> ui_;
  int counter_ = 0;
  bool started_ = false;
  // While the search runs; a choice waits for the user with the normal cursor.
  std::optional<BusyCursor> busy_;
  ModuleStatus status_;
};
