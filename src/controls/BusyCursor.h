#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// The wait cursor over every window of the program while the guard lives, for long work on the
// window thread; guards nest. A modal window that opens meanwhile (a question, a choice) shows the
// normal cursor until it closes.
class BusyCursor : public QObject {
 public:
  BusyCursor();
  ~BusyCursor() override;
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> askers_;
};

// Runs work under a busy cursor and returns what it returns.
template <class Work>
decltype(auto) WhileBusy(Work&& work) {
  const BusyCursor busy;
  return work();
}
