#pragma once

#include <QDialog>
#include <vector>

#include "playback/seqeditor/SequenceEditorView.h"

// "Scene properties": the channels the scene under edit addresses and their values, to read.
class TScenePropertiesForm : public QDialog {
  Q_OBJECT

 public:
  TScenePropertiesForm(const std::vector<SceneChannelValue>& channels, QWidget* owner);
};
