/*
 * Runs every control suite in turn under one QApplication with 96-DPI sizing, adding up their
 * failure counts so the process exits 1 when any test failed.
 */
#include <QApplication>

#include "Suites.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  int failures = runLinearMapTests(argc, argv);
  failures += runTrackBarTests(argc, argv);
  failures += runTrackPadTests(argc, argv);
  failures += runPromotedFormTests(argc, argv);
  failures += runMessageBoxTests(argc, argv);
  failures += runNameFormTests(argc, argv);
  failures += runTranslateTests(argc, argv);
  failures += runBusyCursorTests(argc, argv);
  return failures == 0 ? 0 : 1;
}
