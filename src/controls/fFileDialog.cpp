#include "controls/fFileDialog.h"

#include <QStringList>

#include "controls/GuiText.h"
#include "controls/fTranslate.h"

namespace {

// "text|pattern;pattern|text|pattern" into Qt's "text (pattern pattern)" filters; a text that
// already shows its patterns keeps them once.
QStringList nameFilters(const std::string& filter) {
  const QStringList parts = toQ(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString shown = QStringLiteral("(") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                          QLatin1Char(')');
    filters.append(parts[i].endsWith(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown);
  }
  return filters;
}

// A name proposed as a file name: a slash would point into a folder.
QString fileNameOf(const std::string& name) { return toQ(name).replace(QLatin1Char('/'), QLatin1Char('-')); }

}  // namespace

std::optional<std::filesystem::path> AskFile(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!request.title.empty()) dialog.setWindowTitle(toQ(request.title));
  dialog.setNameFilters(nameFilters(request.filter));
  dialog.setDefaultSuffix(toQ(request.defaultExtension));
  if (!request.folder.empty()) dialog.setDirectory(toQ(request.folder.string()));
  if (!request.fileName.empty()) dialog.selectFile(fileNameOf(request.fileName));
  TranslateFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(fromQ(dialog.selectedFiles().front()));
}
