# Windows of this area, added to lumetra_windows.
target_sources(lumetra_windows PRIVATE
  controls/LinearMap.cpp
  controls/PTrackBar.cpp
  controls/PTrackPad.cpp
)
