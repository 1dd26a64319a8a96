/*
 * Runs all eleven playback GUI suites in one QApplication with the 96-DPI attribute set, and turns
 * their added failure counts into exit status 0 or 1.
 */
#include <QApplication>

#include "Suites.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  // Every suite runs even after an earlier one has failed.
  int failures = runManualWindowTests(argc, argv);
  failures += runStripFormsTests(argc, argv);
  failures += runLightFormTests(argc, argv);
  failures += runLampResetFormTests(argc, argv);
  failures += runPanTiltFormTests(argc, argv);
  failures += runGeneratorFormTests(argc, argv);
  failures += runSequenceFormTests(argc, argv);
  failures += runCueFormTests(argc, argv);
  failures += runMixerColorFormTests(argc, argv);
  failures += runPaletteFormsTests(argc, argv);
  failures += runDemoShowFormsTests(argc, argv);
  return failures == 0 ? 0 : 1;
}
