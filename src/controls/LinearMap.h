#pragma once

// A straight line through (x0, y0) and (x1, y1), applied to whole numbers: the controls map
// values to pixels and pixels back to values with it.
class LinearMap {
 public:
  LinearMap() = default;
  // Equal source ends give the first target end for every input rather than a division by zero.
  LinearMap(double x0, double x1, double y0, double y1);

  // Rounded half away from zero and kept within the range of int.
  int operator()(double x) const;

 private:
  double slope_ = 0.0;
  double offset_ = 0.0;
};
