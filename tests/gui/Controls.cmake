# Window suites of this area.
lumetra_gui_test(gui_controls_tests
  controls/main.cpp
  controls/LinearMapTest.cpp
  controls/TrackBarTest.cpp
  controls/TrackPadTest.cpp
  controls/PromotedFormTest.cpp
  controls/PromotedForm.ui
)
