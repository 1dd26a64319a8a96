#pragma once

int runFloorAreaTests(int argc, char** argv);
int runFloorsFormTests(int argc, char** argv);
