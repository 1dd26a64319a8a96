/*
 * Moves UTF-8 text between std::string and QString, and translates a source text before converting
 * it.
 */
#include "controls/GuiText.h"

#include "common/Language.h"

QString toQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQ(const QString& text) { return text.toStdString(); }

QString tr8(std::string_view text) { return toQ(Translate(text)); }
