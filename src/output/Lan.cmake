# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  output/ArtNetAdapters.cpp
  output/ArtNetDef.cpp
  output/ArtNetDev.cpp
  output/ArtNetPackets.cpp
  output/ArtNetSocket.cpp
  output/LanSearch.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(lumetra_core PUBLIC Threads::Threads)
