#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/ArtNetDef.h"

// The one-second module search behind the LAN module window and the command line, driven by a
// 100 ms tick so either front end can run it with its own timer.
class LanSearch {
 public:
  static constexpr int kDecideAt = 10;
  static constexpr int kCloseAt = 20;
  static constexpr const char* kNotFoundText = "not found";

  enum class Event {
    None,
    NotFound,
    Selected,       // one module: the caller now reads its status over HTTP
    ChoiceOffered,  // several: the lines are filled and OK is enabled
    Close,
  };

  explicit LanSearch(AArtNet& artNet) : artNet_(artNet) {}

  void Show();
  Event Tick();
  // "OK": the chosen line's module becomes the current module.
  bool Choose(std::size_t line);

  int Progress() const { return counter_ < kDecideAt ? counter_ : kDecideAt; }
  const std::vector<std::string>& Lines() const { return lines_; }
  bool OkEnabled() const { return okEnabled_; }
  bool Done() const { return done_; }
  bool Closed() const { return closed_; }

 private:
  Event Decide();

  AArtNet& artNet_;
  int counter_ = 0;
  std::vector<std::string> lines_;
  bool okEnabled_ = false;
  bool done_ = false;
  bool closed_ = false;
};
