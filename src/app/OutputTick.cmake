# Sources of this area, added to lumetra_core.
find_package(Threads REQUIRED)
target_sources(lumetra_core PRIVATE app/MMTimer.cpp app/OutputLinks.cpp app/OutputLinksLan.cpp app/OutputLinksUsb.cpp
  app/OutputTick.cpp app/TickStats.cpp)
target_link_libraries(lumetra_core PUBLIC Threads::Threads)
