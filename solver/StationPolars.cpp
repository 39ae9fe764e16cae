#include "solver/StationPolars.h"

#include <algorithm>
#include <utility>

StationPolarDrag::StationPolarDrag(std::vector<std::vector<double>> x, std::vector<std::vector<Polar>> polars)
    : x_(std::move(x)), polars_(std::move(polars)) {}

bool StationPolarDrag::Drag(const SectionQuery& q, double& cd, double& alfa, DragMiss&) {
  const size_t rotor = q.rear ? 1 : 0;
  if (rotor >= polars_.size() || size_t(q.station) + 1 >= polars_[rotor].size()) return false;
  const size_t i = size_t(q.station);
  const double x0 = x_[rotor][i], x1 = x_[rotor][i + 1];
  const double t = x1 > x0 ? std::clamp((q.x - x0) / (x1 - x0), 0.0, 1.0) : 0.0;
  double a0, cd0, a1, cd1;
  if (!PolarAt(polars_[rotor][i], q.cl, a0, cd0) || !PolarAt(polars_[rotor][i + 1], q.cl, a1, cd1)) return false;
  cd = (1 - t) * cd0 + t * cd1;
  alfa = (1 - t) * a0 + t * a1;
  return true;
}
