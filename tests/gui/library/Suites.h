#pragma once

int runDimmerGroupTests(int argc, char** argv);
int runPanTiltFrameTests(int argc, char** argv);
int runWheelFrameTests(int argc, char** argv);
int runColorMixerFrameTests(int argc, char** argv);
int runOpticFrameTests(int argc, char** argv);
