# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  app/ArchiveCommands.cpp
  app/Closing.cpp
  app/FunctionActions.cpp
  app/IniFile.cpp
  app/Language.cpp
  app/LanguageFile.cpp
  app/InstanceLock.cpp
  app/LiveControls.cpp
  app/MessageText.cpp
  app/ProjectConfig.cpp
  app/ProjectFiles.cpp
  app/ProjectModel.cpp
  app/RunCommand.cpp
  app/StartUp.cpp
  app/Settings.cpp
  app/StopSignals.cpp
  app/Vars.cpp
)
set_source_files_properties(app/Vars.cpp PROPERTIES COMPILE_DEFINITIONS
                            "LUMETRA_BUILD_DATA_DIR=\"${CMAKE_BINARY_DIR}/data\"")
