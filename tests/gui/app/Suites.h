/*
 * Declares the application-level GUI suites. Each runs one test object and returns its QTest
 * result, which main adds to a failure total.
 */
#pragma once

int runMainWindowTests(int argc, char** argv);
int runSettingsFormTests(int argc, char** argv);
int runOutputWindowsTests(int argc, char** argv);
int runAboutTests(int argc, char** argv);
int runLibraryAndClubTests(int argc, char** argv);
int runControlPanelTests(int argc, char** argv);
