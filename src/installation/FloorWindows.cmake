# Windows of this area, added to lumetra_windows.
target_sources(lumetra_windows PRIVATE
  installation/fFloors.cpp
  installation/fFloors.ui
  installation/frFloors.cpp
)
