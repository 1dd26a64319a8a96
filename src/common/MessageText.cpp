/*
 * Joins a message's pieces, passing only the translatable ones through the current language.
 */
#include "common/MessageText.h"

#include "common/Language.h"

std::string MessageText(const UserMessage& message) {
  std::string text;
  for (const TextPiece& piece : message.pieces) text += piece.translate ? TranslateLines(piece.text) : piece.text;
  return text;
}
