// Smooth spanwise curves through station values: piecewise cubic Hermite
// with Fritsch-Carlson slopes. The curve has a continuous slope (no kinks at
// the stations) and never overshoots the station values, so a chord that
// falls to the tip stays positive between the stations.
#pragma once
#include <vector>

class SpanCurve {
 public:
  SpanCurve() = default;
  // x strictly increasing; x and y of the same length (at least 1).
  SpanCurve(std::vector<double> x, std::vector<double> y);
  // The value at x; outside the stations the nearest station's value.
  double operator()(double x) const;
  bool empty() const { return x_.empty(); }

 private:
  std::vector<double> x_, y_, slope_;
};

// n radii from x0 to 1 on the blade, closer together towards the tip where
// the load falls fastest: x = x0 + (1 - x0) sin(pi/2 k/n), k = 0..n.
std::vector<double> TipClusteredRadii(double x0, int n);
