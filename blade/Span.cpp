#include "blade/Span.h"

#include <algorithm>
#include <cmath>

#include "base/Constants.h"

SpanCurve::SpanCurve(std::vector<double> x, std::vector<double> y) : x_(std::move(x)), y_(std::move(y)) {
  const size_t n = x_.size();
  slope_.assign(n, 0.0);
  if (n < 2) return;
  std::vector<double> d(n - 1);  // secant slopes
  for (size_t i = 0; i + 1 < n; ++i) d[i] = (y_[i + 1] - y_[i]) / (x_[i + 1] - x_[i]);
  slope_[0] = d[0];
  slope_[n - 1] = d[n - 2];
  for (size_t i = 1; i + 1 < n; ++i) {
    // Zero at a local extremum; otherwise the weighted harmonic mean, which
    // keeps the piece monotone (Fritsch and Carlson 1980, Brodlie's weights).
    if (d[i - 1] * d[i] <= 0) continue;
    const double h0 = x_[i] - x_[i - 1], h1 = x_[i + 1] - x_[i];
    const double w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
    slope_[i] = (w0 + w1) / (w0 / d[i - 1] + w1 / d[i]);
  }
  // The end slopes are limited the same way.
  for (size_t e : {size_t(0), n - 1}) {
    const double secant = e == 0 ? d[0] : d[n - 2];
    if (slope_[e] * secant <= 0)
      slope_[e] = 0;
    else if (std::fabs(slope_[e]) > 3 * std::fabs(secant))
      slope_[e] = 3 * secant;
  }
}

double SpanCurve::operator()(double x) const {
  if (x_.empty()) return 0;
  if (x <= x_.front()) return y_.front();
  if (x >= x_.back()) return y_.back();
  const size_t i = size_t(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin()) - 1;
  const double h = x_[i + 1] - x_[i];
  const double t = (x - x_[i]) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * y_[i] + (t3 - 2 * t2 + t) * h * slope_[i] + (-2 * t3 + 3 * t2) * y_[i + 1] +
         (t3 - t2) * h * slope_[i + 1];
}

std::vector<double> TipClusteredRadii(double x0, int n) {
  std::vector<double> x(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) x[size_t(k)] = x0 + (1 - x0) * std::sin(0.5 * kPi * k / n);
  x[size_t(n)] = 1;
  return x;
}
