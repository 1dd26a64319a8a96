/*
 * Declares one runner per playback GUI suite; each takes the program's arguments and returns what
 * QTest::qExec returns for its test object, and main adds these up.
 */
#pragma once

int runManualWindowTests(int argc, char** argv);
int runStripFormsTests(int argc, char** argv);
int runLightFormTests(int argc, char** argv);
int runLampResetFormTests(int argc, char** argv);
int runPanTiltFormTests(int argc, char** argv);
int runGeneratorFormTests(int argc, char** argv);
int runSequenceFormTests(int argc, char** argv);
int runCueFormTests(int argc, char** argv);
int runMixerColorFormTests(int argc, char** argv);
int runPaletteFormsTests(int argc, char** argv);
int runDemoShowFormsTests(int argc, char** argv);
