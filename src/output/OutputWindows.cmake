# Windows of this area, added to lumetra_windows.
target_sources(lumetra_windows PRIVATE
  output/fBlackout.cpp
  output/fLanSelect.cpp
  output/fUsbChoice.cpp
)
