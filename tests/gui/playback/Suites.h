#pragma once

int runManualWindowTests(int argc, char** argv);
int runStripFormsTests(int argc, char** argv);
int runLightFormTests(int argc, char** argv);
int runLampResetFormTests(int argc, char** argv);
