#pragma once

#include <QPixmap>
#include <filesystem>
#include <optional>

#include "common/Bytes.h"

class QWidget;

// A type's or a wheel slot's stored picture as windows show it; null when it does not decode.
QPixmap pictureOf(const Bytes& bytes);

// The bytes of a picture file the user picked, or nothing after showing why it cannot be used:
// unreadable, larger than 1 MiB, or not a BMP that decodes.
std::optional<Bytes> loadPicture(const std::filesystem::path& path);

// Asks for a bitmap file ("Bitmaps (*.bmp)"); nothing when cancelled. The dialog is Qt's own,
// named "PictureFileDlg", so a test can answer it.
std::optional<std::filesystem::path> askPictureFile(QWidget* parent);
