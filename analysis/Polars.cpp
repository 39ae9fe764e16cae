#include "analysis/Polars.h"

#include <algorithm>
#include <memory>

#include "solver/StationPolars.h"
#include "xfoil/Sweeps.h"

bool RunStationPolars(const Input& in, const Blade& blade, int jobs, XfoilCache* cache, SectionModel& model,
                      std::string& note, XfoilStats* stats, const WaitHook& wait) {
  std::vector<SectionQuery> sections;
  for (const RotorBlade& rotor : blade.rotors)
    for (size_t i = 0; i < rotor.stations.size(); ++i) {
      const BladeStation& s = rotor.stations[i];
      sections.push_back({int(i), rotor.rear, s.x, s.Re, s.Mach, s.cl});
    }
  std::vector<Polar> polars;
  if (!RunSweeps(in, sections, jobs, cache, polars, note, stats, wait)) return false;
  std::vector<std::vector<double>> x(blade.rotors.size());
  std::vector<std::vector<Polar>> byRotor(blade.rotors.size());
  model.stationStall.assign(blade.rotors.size(), {});
  // A sweep that stopped converging before its end (RunSweeps steps cl by
  // 0.05 over [CL_Min, CL_Max]) found the section's stall there.
  const double from = in.CL_Min, to = in.CL_Max;
  size_t k = 0;
  for (size_t r = 0; r < blade.rotors.size(); ++r)
    for (const BladeStation& s : blade.rotors[r].stations) {
      x[r].push_back(s.x);
      const Polar& p = polars[k];
      std::pair<double, double> stall{model.clMin, model.clMax};
      if (p.size() >= 3 && to - from >= 0.2) {
        // (Only where a stall can be: a lift of some size on its side.)
        if (p.back().cl < to - 0.1 && p.back().cl > 0.3) stall.second = std::min(stall.second, p.back().cl);
        if (p.front().cl > from + 0.1 && p.front().cl < -0.3) stall.first = std::max(stall.first, p.front().cl);
      }
      model.stationStall[r].push_back(stall);
      byRotor[r].push_back(std::move(polars[k++]));
    }
  model.source = std::make_shared<StationPolarDrag>(std::move(x), std::move(byRotor));
  return true;
}
