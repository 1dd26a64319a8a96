# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  playback/SceneCopyRange.cpp
  playback/SceneTime.cpp
  playback/SequenceEditor.cpp
  playback/SequencePreview.cpp
  playback/SequenceRows.cpp
)
