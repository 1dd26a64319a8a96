/*
 * Compares first typed fixtures by address before and after replacing the selection.
 */
#include "playback/manual/ManualTargets.h"

bool ManualTargets::update(const FixtureSelection& selection) {
  const LuClubDevice* before = first();
  selection_ = selection;
  return first() != before;
}
