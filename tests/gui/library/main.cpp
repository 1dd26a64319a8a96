/*
 * Runs each library-editor suite in turn inside one QApplication and exits with 1 if any suite
 * reports a failure, 0 otherwise.
 */
#include <QApplication>

#include "Suites.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Fixes the DPI at 96 so that sizes and screenshots do not depend on the display.
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  // Each run returns its failure count; the sum is folded into 0 or 1.
  int failures = 0;
  failures += runDimmerGroupTests(argc, argv);
  failures += runChannelDlgTests(argc, argv);
  failures += runValueListTests(argc, argv);
  failures += runGeneralFrameTests(argc, argv);
  failures += runLightFrameTests(argc, argv);
  failures += runDimmersFrameTests(argc, argv);
  failures += runDeviceFormTests(argc, argv);
  failures += runLibraryFormTests(argc, argv);
  failures += runQxfModeFormTests(argc, argv);
  failures += runPanTiltFrameTests(argc, argv);
  failures += runWheelFrameTests(argc, argv);
  failures += runColorMixerFrameTests(argc, argv);
  failures += runOpticFrameTests(argc, argv);
  return failures == 0 ? 0 : 1;
}
