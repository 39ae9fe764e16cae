#include "analysis/Polars.h"

#include <algorithm>
#include <cstdio>

#include "solver/Drag.h"
#include "xfoil/Batch.h"

bool RunStationPolars(const Input& in, const Blade& blade, int jobs, XfoilCache* cache, SectionModel& model,
                      std::string& note) {
  std::string foil;
  if (!AirfoilCommand(in, foil, note)) return false;
  const std::string content = AirfoilContent(in);
  double from = in.CL_Min, to = in.CL_Max;
  if (!(to - from >= 0.2)) from = 0.5 * (from + to) - 0.1, to = from + 0.2;
  // Below this Reynolds number (the tip's vanishing chord) XFOIL finds no
  // boundary layer solution and only runs into its time limit.
  constexpr double kLeastRe = 1e4;
  std::vector<XfoilRequest> requests;
  std::vector<size_t> requestOf;  // per station, its request (npos: none)
  for (const RotorBlade& rotor : blade.rotors)
    for (const BladeStation& s : rotor.stations) {
      requestOf.push_back(s.Re >= kLeastRe ? requests.size() : std::string::npos);
      if (s.Re < kLeastRe) continue;
      XfoilRequest r;
      r.foil = foil;
      r.airfoilContent = content;
      r.Re = s.Re;
      r.Ma = s.Mach;
      r.cl = from;
      r.clTo = to;
      r.clStep = 0.05;
      requests.push_back(r);
    }
  const std::vector<XfoilOutcome> out = RunXfoilPoints(XFOIL(), requests, jobs, cache, -1);
  model.polars.assign(blade.rotors.size(), {});
  size_t k = 0;
  note.clear();
  for (size_t r = 0; r < blade.rotors.size(); ++r)
    for (const BladeStation& s : blade.rotors[r].stations) {
      const size_t request = requestOf[k++];
      std::vector<XFOIL::PolarRow> rows = request == std::string::npos ? std::vector<XFOIL::PolarRow>() : out[request].polar;
      std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.cl < b.cl; });
      if (rows.empty()) {
        char text[80];
        std::snprintf(text, sizeof text, "%sr/R %.2f%s", note.empty() ? "" : ", ", s.x,
                      blade.rotors[r].rear ? " (rear)" : "");
        note += text;
      }
      model.polars[r].push_back(std::move(rows));
    }
  if (!note.empty()) note = "No XFOIL polar, analytical drag model used at " + note;
  return true;
}
