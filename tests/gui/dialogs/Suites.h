#pragma once

// Each suite runs under the one QApplication of main.cpp.
int runMessageBoxTests(int argc, char** argv);
int runNameFormTests(int argc, char** argv);
int runAboutTests(int argc, char** argv);
int runTranslateTests(int argc, char** argv);
