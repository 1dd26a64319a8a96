/*
 * Groups one LuDimmerControl per function into a row that shares a ManualTargets selection and the
 * DMX space. update rebinds every strip to the first fixture. Each strip command locks the space
 * and applies to the whole selection.
 */
#include "playback/manual/ManualStrips.h"

#include <algorithm>

LuStripGroup::LuStripGroup(LuDmxSpace& space, std::vector<DimmerFunction> functions) : space_(space) {
  strips_.reserve(functions.size());
  // Strip order follows the function list, so index k is the k-th function.
  for (auto& function : functions) strips_.emplace_back(std::move(function));
}

bool LuStripGroup::update(const FixtureSelection& selection) {
  const bool firstChanged = targets_.update(selection);
  // Rebinding every time also catches a type edited in the library while the window was open.
  for (auto& strip : strips_) strip.bind(targets_.first());
  return firstChanged;
}

void LuStripGroup::move(std::size_t strip, std::uint8_t position) {
  if (strip >= strips_.size()) return;
  auto state = space_.lock();
  strips_[strip].move(*state, targets_.selection(), position);
}

void LuStripGroup::pressAuto(std::size_t strip) {
  if (strip >= strips_.size()) return;
  auto state = space_.lock();
  strips_[strip].pressAuto(*state, targets_.selection());
}

void LuStripGroup::releaseAuto(std::size_t strip) {
  if (strip >= strips_.size()) return;
  auto state = space_.lock();
  strips_[strip].releaseAuto(*state, targets_.selection());
}

std::vector<DimmerStripView> LuStripGroup::refresh() {
  auto state = space_.lock();
  return refresh(*state);
}

// For callers that already hold the space lock, such as the pan/tilt control's refresh, so all
// views come from one locked state.
std::vector<DimmerStripView> LuStripGroup::refresh(const DmxSpaceState& state) {
  std::vector<DimmerStripView> views;
  views.reserve(strips_.size());
  for (auto& strip : strips_) views.push_back(strip.refresh(state));
  return views;
}

bool LuStripGroup::anyVisible() const {
  return std::any_of(strips_.begin(), strips_.end(), [](const LuDimmerControl& strip) { return strip.visible(); });
}

LuStripGroup dimmerListStrips(LuDmxSpace& space) {
  std::vector<DimmerFunction> functions;
  // k is 0-based here, one strip for each of the LuDimmers::maxEntries list entries.
  for (std::size_t k = 0; k < LuDimmers::maxEntries; ++k) functions.push_back(dimmerListFunction(k));
  return LuStripGroup(space, std::move(functions));
}

LuStripGroup opticStrips(LuDmxSpace& space) {
  return LuStripGroup(space, {opticFunction(1), opticFunction(2), opticFunction(3), opticFunction(4)});
}
