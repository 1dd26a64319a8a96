# Windows of this area, added to lumetra_windows.
target_sources(lumetra_windows PRIVATE
  app/fMain.cpp
  app/fSettings.cpp
  app/images.qrc
)
