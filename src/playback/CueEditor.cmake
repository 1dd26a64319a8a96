# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  playback/CueEditor.cpp
  playback/CueEditorRow.cpp
  playback/CueEditorTexts.cpp
  playback/CueListPicker.cpp
)
