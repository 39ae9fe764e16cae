#include "analysis/BladePolars.h"

#include <memory>
#include <vector>

bool RunBladePolars(const ImportedBlade& blade, const Input& in, double ReLow, double ReHigh, double machPerRe,
                    int ncrit, int jobs, XfoilCache* cache, SectionModel& model, std::string& why,
                    const std::function<bool()>& wait) {
  std::vector<Input> parts;
  if (!PartCases(blade, in, parts, why)) return false;
  auto whole = std::make_shared<AirfoilPolars>();
  if (!RunAirfoilPolars(in, ReLow, ReHigh, machPerRe, 8, ncrit, jobs, cache, *whole, why, wait)) return false;
  model.parts.clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    auto polars = std::make_shared<AirfoilPolars>();
    if (!RunAirfoilPolars(parts[i], ReLow, ReHigh, machPerRe, 8, ncrit, jobs, cache, *polars, why, wait)) {
      why = blade.airfoilRanges[i].Name() + ": " + why;
      return false;
    }
    model.parts.push_back({blade.airfoilRanges[i].from, blade.airfoilRanges[i].to, polars});
  }
  model.airfoil = whole;
  model.compressibility = true;
  return true;
}
