#pragma once

// Lets screen readers and test robots see every track pad as a pair of sliders, pan (X) and tilt
// (Y), whose values they can read and set; setting one acts as the user moving the knob along
// that axis. Installing more than once is harmless.
void InstallTrackPadAccessibility();
