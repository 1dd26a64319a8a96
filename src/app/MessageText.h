#pragma once

#include <string>

#include "app/UserMessage.h"

// The text a message box shows: translatable pieces through the current language, line by line.
std::string MessageText(const UserMessage& message);
