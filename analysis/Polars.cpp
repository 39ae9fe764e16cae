#include "analysis/Polars.h"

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
  size_t k = 0;
  for (size_t r = 0; r < blade.rotors.size(); ++r)
    for (const BladeStation& s : blade.rotors[r].stations) {
      x[r].push_back(s.x);
      byRotor[r].push_back(std::move(polars[k++]));
    }
  model.source = std::make_shared<StationPolarDrag>(std::move(x), std::move(byRotor));
  return true;
}
