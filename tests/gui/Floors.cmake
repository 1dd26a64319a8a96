# Window suites of this area.
lumetra_gui_test(gui_floors_tests
  floors/main.cpp
  floors/FloorAreaTest.cpp
  floors/FloorsFormTest.cpp
  floors/FloorShow.cpp
)
target_compile_definitions(gui_floors_tests PRIVATE LUMETRA_DEMO_FOLDER="${CMAKE_BINARY_DIR}/data/demo")
add_dependencies(gui_floors_tests lumetra_data)
