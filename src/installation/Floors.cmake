# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  installation/FloorPages.cpp
  installation/GroupButtons.cpp
  installation/Icons.cpp
)
