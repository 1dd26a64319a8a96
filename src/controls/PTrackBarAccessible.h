#pragma once

// Lets screen readers and test robots see every track bar as a slider whose value they can read
// and set; setting it acts as the user moving the bar. Installing more than once is harmless.
void InstallTrackBarAccessibility();
