# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  playback/GeneratorEditor.cpp
  playback/GeneratorPairEdits.cpp
  playback/ManualColorMixer.cpp
  playback/ManualDimmer.cpp
  playback/ManualFunctions.cpp
  playback/ManualHoldButton.cpp
  playback/ManualLight.cpp
  playback/ManualPalette.cpp
  playback/ManualPanTilt.cpp
  playback/ManualSelection.cpp
  playback/ManualStrips.cpp
  playback/ManualTargets.cpp
  playback/ManualWindows.cpp
  playback/PresetList.cpp
)
