/*
 * Declares entry points that run the DMX outputs and monitors test suites.
 */
#pragma once

int runDmxOutputsTests(int argc, char** argv);
int runMonitorsTests(int argc, char** argv);
