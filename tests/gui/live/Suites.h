/*
 * Declares entry points that run the panel and speed/intensity form test suites.
 */
#pragma once

int runPanelFormTests(int argc, char** argv);
int runSpeedIntensityFormTests(int argc, char** argv);
