#pragma once

#include <algorithm>

// One axis of a track control: a position kept within min..max and a relative-drag step kept
// within the span. The setters say whether anything changed; a refused value changes nothing.
struct TrackRange {
  int min = 0;
  int max = 255;
  int position = 0;
  int mouseStep = 0;

  bool SetMin(int value) {
    if (value >= max || value == min) return false;
    min = value;
    position = std::max(min, position);
    clampMouseStep();
    return true;
  }

  bool SetMax(int value) {
    if (value <= min || value == max) return false;
    max = value;
    position = std::min(position, max);
    clampMouseStep();
    return true;
  }

  void SetMouseStep(int value) {
    if (value < 0) return;
    mouseStep = value;
    clampMouseStep();
  }

  int Clamp(int value) const { return std::clamp(value, min, max); }

 private:
  void clampMouseStep() { mouseStep = static_cast<int>(std::min<long long>(mouseStep, static_cast<long long>(max) - min)); }
};
