#pragma once

int runDimmerGroupTests(int argc, char** argv);
