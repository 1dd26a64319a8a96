# Windows of this area, added to lumetra_windows.
target_sources(lumetra_windows PRIVATE
  app/fAbout.cpp
  app/fMessageDlg.cpp
  app/fNameForm.cpp
  app/fTranslate.cpp
)
# Only the About box shows the version, so only it is rebuilt when the version changes.
set_source_files_properties(app/fAbout.cpp PROPERTIES COMPILE_DEFINITIONS "LUMETRA_VERSION=\"${PROJECT_VERSION}\"")
