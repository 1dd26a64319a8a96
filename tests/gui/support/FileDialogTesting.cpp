/*
 * Answers a named file dialog from inside its own modal loop. It records what the dialog showed
 * into a shared record, selects the given file and accepts, then returns the record so the test
 * can check it after the dialog call returns.
 */
#include "support/FileDialogTesting.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

#include "support/GuiTesting.h"

std::shared_ptr<const FileDialogSeen> AnswerFileDialog(const QString& dialogName, const std::filesystem::path& file) {
  auto seen = std::make_shared<FileDialogSeen>();
  WhenModal([dialogName, file, seen](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    // Returning false keeps WhenModal polling, so a different modal window that shows first is
    // left alone.
    if (dialog == nullptr || dialog->objectName() != dialogName) return false;
    seen->title = dialog->windowTitle();
    seen->folder = dialog->directory().absolutePath();
    if (const auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) seen->proposedName = name->text();
    seen->filters = dialog->nameFilters();
    seen->defaultSuffix = dialog->defaultSuffix();
    seen->answered = true;
    dialog->selectFile(QString::fromStdString(file.string()));
    static_cast<QDialog*>(dialog)->accept();  // the file dialog checks the file as its own OK does
    return true;
  });
  return seen;
}
