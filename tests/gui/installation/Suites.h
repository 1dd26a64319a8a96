/*
 * Entry points of the installation GUI suites, each returning QTest's exit status.
 */
#pragma once

int runClubFormTests(int argc, char** argv);
int runFloorAreaTests(int argc, char** argv);
int runFloorsFormTests(int argc, char** argv);
int runInstallFormTests(int argc, char** argv);
