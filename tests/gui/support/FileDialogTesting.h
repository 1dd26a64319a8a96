#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>

// What a file dialog showed before it was answered.
struct FileDialogSeen {
  bool answered = false;
  QString title;
  QString folder;
  QString proposedName;
  QStringList filters;
  QString defaultSuffix;
};

// Picks the file in the named file dialog as soon as it shows.
std::shared_ptr<const FileDialogSeen> AnswerFileDialog(const QString& dialogName, const std::filesystem::path& file);
