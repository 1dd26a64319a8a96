# Window suites of this area.
lumetra_gui_test(gui_main_tests
  main/main.cpp
  main/MainRig.cpp
  main/MainWindowTest.cpp
  main/OutputWindowsTest.cpp
  main/SettingsFormTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/../usb/PtyModule.cpp
)
target_include_directories(gui_main_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../usb ${CMAKE_CURRENT_SOURCE_DIR}/../lan)
target_compile_definitions(gui_main_tests PRIVATE LUMETRA_DEMO_ARCHIVE="${CMAKE_BINARY_DIR}/data/demo.qv")
if(TARGET lumetra_demo_archive)
  add_dependencies(gui_main_tests lumetra_demo_archive)
endif()
