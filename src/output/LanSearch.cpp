/*
 * Ticks count up to kDecideAt, one second at 100 ms, while the search runs, and then Decide lists
 * the modules found. After one module or none, the window closes a further kCloseAt − kDecideAt
 * ticks later.
 */
#include "output/LanSearch.h"

namespace {

std::string LineOf(const ArtNetDev& dev) { return dev.ip + "   " + dev.name; }

}  // namespace

void LanSearch::Show() {
  counter_ = 0;
  lines_.clear();
  okEnabled_ = done_ = closed_ = false;
  artNet_.StartSearch();
}

LanSearch::Event LanSearch::Tick() {
  if (closed_) return Event::None;
  if (done_) {
    if (++counter_ < kCloseAt) return Event::None;
    closed_ = true;
    return Event::Close;
  }
  // The counter pauses while the search isn't running and stays at kDecideAt while a choice awaits
  // Choose.
  if (artNet_.State() != StateSearching || counter_ >= kDecideAt) return Event::None;
  return ++counter_ == kDecideAt ? Decide() : Event::None;
}

LanSearch::Event LanSearch::Decide() {
  const auto modules = artNet_.Modules();
  // If the only module can't be selected, it is offered as a one-line choice instead.
  if (modules.size() == 1 && artNet_.SelectModule(0)) {
    lines_ = {LineOf(modules.front())};
    done_ = true;
    return Event::Selected;
  }
  if (modules.empty()) {
    artNet_.MarkNotFound();
    lines_ = {kNotFoundText};
    done_ = true;
    return Event::NotFound;
  }
  for (const auto& dev : modules) lines_.push_back(LineOf(dev));
  okEnabled_ = true;
  return Event::ChoiceOffered;
}

bool LanSearch::Choose(std::size_t line) {
  if (!okEnabled_ || !artNet_.SelectModule(line)) return false;
  closed_ = true;
  return true;
}
