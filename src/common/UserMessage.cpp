/*
 * Joins a message's pieces in order, ignoring their translate flags.
 */
#include "common/UserMessage.h"

std::string UserMessage::sourceText() const {
  std::string text;
  for (const TextPiece& piece : pieces) text += piece.text;
  return text;
}
