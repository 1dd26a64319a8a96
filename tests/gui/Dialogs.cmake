# Window suites of this area.
lumetra_gui_test(gui_dialogs_tests
  dialogs/main.cpp
  dialogs/DialogTesting.cpp
  dialogs/AboutTest.cpp
  dialogs/MessageBoxTest.cpp
  dialogs/NameFormTest.cpp
  dialogs/TranslateTest.cpp
)
# The About box must show the version the project is built as.
target_compile_definitions(gui_dialogs_tests PRIVATE LUMETRA_VERSION="${PROJECT_VERSION}")
