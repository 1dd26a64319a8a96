#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

// Runs act on the modal window once its own event loop shows it; gives up after a while so a
// window that never comes cannot leave a timer acting on a later one.
void whenModalShows(std::function<void(QWidget&)> act);

// Makes lines the current language, loaded from a file in a private language folder; settings
// go to a private folder too, so the user's "Lang" is never touched.
void useLanguage(std::string_view lines);
