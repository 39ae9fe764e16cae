// A section's polar: the converged points of an XFOIL sweep (or of a polar
// the user gives), read by one rule wherever drag comes from a polar.
#pragma once
#include <vector>

struct PolarPoint {
  double alfa;  // [deg]
  double cl, cd;
};
using Polar = std::vector<PolarPoint>;

// alfa and cd at cl: the polar's point at cl, or linear between its nearest
// points below and above cl. False when cl lies outside the polar: it has
// no value there, and the caller takes the analytical model.
bool PolarAt(const Polar& polar, double cl, double& alfa, double& cd);
