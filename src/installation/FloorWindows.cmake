# Windows of this area, added to lumetra_windows.
target_sources(lumetra_windows PRIVATE
  installation/fFloors.cpp
  installation/fFloors.ui
  installation/frFloors.cpp
)
# The fixture types have a field named like Qt's "slots" keyword.
set_source_files_properties(installation/fFloors.cpp installation/frFloors.cpp
                            PROPERTIES COMPILE_DEFINITIONS QT_NO_KEYWORDS)
