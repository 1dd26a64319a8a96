#pragma once

#include <string>

#include "common/UserMessage.h"

// The text a message box shows: translatable pieces through the current language, line by line.
std::string MessageText(const UserMessage& message);
