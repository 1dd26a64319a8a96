/*
 * Declares one entry point per library-editor test suite; each takes the program's arguments for
 * QTest::qExec and returns that run's result, which the test main adds up to choose its exit code.
 */
#pragma once

int runDimmerGroupTests(int argc, char** argv);
int runChannelDlgTests(int argc, char** argv);
int runValueListTests(int argc, char** argv);
int runGeneralFrameTests(int argc, char** argv);
int runLightFrameTests(int argc, char** argv);
int runDimmersFrameTests(int argc, char** argv);
int runDeviceFormTests(int argc, char** argv);
int runLibraryFormTests(int argc, char** argv);
int runQxfModeFormTests(int argc, char** argv);
int runPanTiltFrameTests(int argc, char** argv);
int runWheelFrameTests(int argc, char** argv);
int runColorMixerFrameTests(int argc, char** argv);
int runOpticFrameTests(int argc, char** argv);
