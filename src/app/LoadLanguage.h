#pragma once

#include <string>

// Makes the name current. When lang_path + name is a readable file, its table replaces the
// current one and the name is stored as the user's "Lang"; otherwise table and setting stay.
void LoadLanguage(const std::string& name);
