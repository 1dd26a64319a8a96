#pragma once

class TPTrackBar;

// Set from the model with its change handler detached, so the model is not written back. The
// caption shows where the bar stands, so a value beyond its ends reads as the end.
void ShowBar(TPTrackBar& bar, int position, const char* caption);
