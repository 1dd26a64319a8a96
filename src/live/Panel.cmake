# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  live/FlashMemory.cpp
  live/LuButton.cpp
  live/LuCueButtons.cpp
  live/LuSeqButtons.cpp
  live/Panel.cpp
  live/PanelFile.cpp
  live/PanelMenus.cpp
  live/StoreLookup.cpp
  live/ZoneDialog.cpp
  live/ZoneWidths.cpp
)
