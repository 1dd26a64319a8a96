#pragma once

// Each suite runs under the one QApplication of main.cpp.
int runLinearMapTests(int argc, char** argv);
int runTrackBarTests(int argc, char** argv);
int runTrackPadTests(int argc, char** argv);
int runPromotedFormTests(int argc, char** argv);
int runMessageBoxTests(int argc, char** argv);
int runNameFormTests(int argc, char** argv);
int runTranslateTests(int argc, char** argv);
int runBusyCursorTests(int argc, char** argv);
