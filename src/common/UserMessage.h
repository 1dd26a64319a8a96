#pragma once

#include <string>
#include <vector>

// What the model asks a window to show. Texts stay in their source language here; the
// message box translates each translatable piece just before showing it.

enum class MessageKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Plain = 4 };

enum MessageButton : unsigned { ButtonOk = 1, ButtonYes = 2, ButtonNo = 4, ButtonCancel = 8 };

enum class MessageResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct TextPiece {
  std::string text;
  bool translate = true;

  bool operator==(const TextPiece&) const = default;
};

struct UserMessage {
  MessageKind kind = MessageKind::Plain;
  std::vector<TextPiece> pieces;
  unsigned buttons = ButtonOk;

  // The pieces joined untranslated, as shown with an empty translation table.
  std::string sourceText() const;

  bool operator==(const UserMessage&) const = default;
};
