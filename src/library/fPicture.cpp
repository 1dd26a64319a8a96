/*
 * Turns stored picture bytes into a pixmap, and checks a file the user chose before its bytes are
 * kept. loadPicture reads the file, rejects it unless pictureOf can decode it, and reports either
 * kind of failure to the user.
 */
#include "library/fPicture.h"

#include <QByteArrayView>
#include <QFileDialog>
#include <QImage>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fTranslate.h"
#include "library/PictureFile.h"

QPixmap pictureOf(const Bytes& bytes) {
  if (bytes.empty()) return {};
  const QByteArrayView data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  // Decoding is forced to BMP, so bytes in any other format give a null pixmap.
  return QPixmap::fromImage(QImage::fromData(data, "BMP"));
}

std::optional<Bytes> loadPicture(const std::filesystem::path& path) {
  Expected<Bytes> bytes = readPictureFile(path);
  if (bytes && pictureOf(*bytes).isNull()) bytes = Failure(notABmpPicture(path));
  if (bytes) return std::move(*bytes);
  ShowUserMessage(bytes.error());
  return std::nullopt;
}

std::optional<std::filesystem::path> askPictureFile(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName("PictureFileDlg");
  // Uses Qt's own dialog rather than the platform's, so it can be found by its object name and
  // translated.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter("Bitmaps (*.bmp)");
  TranslateFileDialog(dialog);
  // Cancelling and an empty selection both give nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(fromQ(dialog.selectedFiles().front()));
}
