#pragma once

// The cue-wide generator amplitude (0.0-1.0) and speed (0.125-3.984375) that scale every running
// generator. Written by the GUI and read by the output tick, so each is atomic on its own.
double sharedGenAmplitude();
double sharedGenSpeed();
void setSharedGenAmplitude(double factor);
void setSharedGenSpeed(double factor);
