#pragma once

// Each suite runs under the one QApplication of main.cpp.
int runLinearMapTests(int argc, char** argv);
int runTrackBarTests(int argc, char** argv);
int runTrackPadTests(int argc, char** argv);
int runPromotedFormTests(int argc, char** argv);
