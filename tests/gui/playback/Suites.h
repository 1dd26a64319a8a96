#pragma once

int runManualWindowTests(int argc, char** argv);
