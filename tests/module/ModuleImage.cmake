# The image compiler's suite.
lumetra_test(module_image_tests
  image/CodePageTest.cpp
  image/DemoImageTest.cpp
  image/FixtureTablesTest.cpp
  image/ImageBytes.cpp
  image/LayoutTest.cpp
  image/LimitsTest.cpp
  image/SelectionTest.cpp
  image/SequenceSectionTest.cpp
)
target_compile_definitions(module_image_tests PRIVATE LUMETRA_BUILT_DATA="${CMAKE_BINARY_DIR}/data")
add_dependencies(module_image_tests lumetra_data)
