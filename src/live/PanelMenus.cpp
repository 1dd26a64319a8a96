/*
 * Tells whether a music bit count matches one of the music menu's items.
 */
#include "live/PanelMenus.h"

#include <algorithm>

bool isMusicItemValue(std::int32_t musicBits) {
  return std::any_of(kMusicItems.begin(), kMusicItems.end(),
                     [musicBits](const MusicItem& item) { return item.musicBits == musicBits; });
}
