#pragma once

#include <QString>
#include <string>
#include <string_view>

// The model keeps UTF-8 in std::string; the windows speak QString.
QString toQ(std::string_view text);
std::string fromQ(const QString& text);
// The translation of a source text, ready for a widget.
QString tr8(std::string_view text);
