#include "toolkit/discretization.h"

#include <cmath>
#include <iostream>

#include "base/Constants.h"

void Discretization(int n, int mode, double w, double L, double* out) {
  constexpr double kHalfPi = 1.5707963267948966;
  if (n < 1) return;
  if (n == 1) {
    out[0] = 0;
    return;
  }
  const double h = 1.0 / (n - 1);
  std::cout << h << "\n\n";
  for (int i = 0; i < n; ++i) {
    const double u = h * i;
    double m;
    if (mode == 0)
      m = 1 - std::cos(i * kHalfPi / (n - 1));
    else if (mode == 2)
      m = std::cos(kHalfPi - i * kHalfPi / (n - 1));
    else
      m = 0.5 * (1 - std::cos(i * kPi / (n - 1)));
    out[i] = (u * (1 - w) + m * w) * L;
  }
}
