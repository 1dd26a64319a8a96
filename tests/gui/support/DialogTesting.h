#pragma once

#include <string_view>

#include "support/GuiTesting.h"

// Makes lines the current language, loaded from a file in a private language folder; settings
// go to a private folder too, so the user's "Lang" is never touched.
void useLanguage(std::string_view lines);
