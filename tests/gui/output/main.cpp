/*
 * Runs both output GUI suites under one application and exits with 1 if either reports a failure.
 */
#include <QApplication>

#include "Suites.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Assumes 96 DPI instead of the screen's resolution, so fonts render the same in pixels across
  // machines, which keeps layouts and saved screenshots consistent.
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  int failures = runMonitorsTests(argc, argv);
  failures += runDmxOutputsTests(argc, argv);
  // The sum can be any nonzero value, so it is collapsed to exit code 1.
  return failures == 0 ? 0 : 1;
}
