#include "cli/NoiseCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/Check.h"
#include "analysis/Curve.h"
#include "base/Constants.h"
#include "cli/AnalyseCommand.h"
#include "cli/Common.h"
#include "cli/Outputs.h"
#include "geometry/Sections.h"
#include "io/CaseFields.h"
#include "noise/NoisePlot.h"
#include "noise/Tonal.h"
#include "solver/Compute.h"
#include "toolkit/convert.h"

namespace {

constexpr int kDefaultHarmonics = 10;
constexpr double kDirectivityStep = 5;  // [deg]

// "DIST:ANGLE", a distance [m] and an angle [deg] from the axis ahead.
bool ParseListener(const std::string& text, Listener& at) {
  double dist = 0, deg = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%lf:%lf%c", &dist, &deg, &extra) != 2 || !(dist > 0) || !(deg >= 0 && deg <= 180)) {
    Error("--observer " + text +
          ": needs DIST:ANGLE, a distance in m above 0 and an angle from the axis ahead, 0 to 180 deg");
    return false;
  }
  at = {dist, deg * kPi / 180};
  return true;
}

// The listeners of the options: --observer's, or the angles of a
// directivity, or one in the plane of rotation four diameters away.
bool Listeners(const CliOptions& o, double D, std::vector<Listener>& out) {
  out.clear();
  for (const std::string& text : o.observers) {
    Listener at;
    if (!ParseListener(text, at)) return false;
    out.push_back(at);
  }
  if (!o.directivity.empty()) {
    double dist = 0;
    if (!Within(o.directivity, "--directivity", {1e-3, 1e5, "m"}, dist, "a distance")) return false;
    for (double deg = 0; deg <= 180 + 1e-9; deg += kDirectivityStep) out.push_back({dist, deg * kPi / 180});
  }
  if (out.empty()) out.push_back({4 * D, kPi / 2});
  return true;
}

std::string Db(double level) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", level);
  return std::isfinite(level) ? text : "-inf";
}

}  // namespace

int NoiseOutputs(const CliOptions& o, Outputs& outputs, const Blade& blade, const Input& in,
                 const OperatingPoint& point, double rho, double a) {
  std::vector<Listener> listeners;
  if (!Listeners(o, 2 * blade.R, listeners)) return kExitUsage;
  for (const Listener& at : listeners)
    if (!(at.distance > blade.R)) {
      Error("the listener at " + ShortNumber(at.distance) + " m lies within the propeller's radius (" +
            ShortNumber(blade.R) + " m): the far-field method needs it some diameters away");
      return kExitUsage;
    }
  AirfoilShape shape;
  std::string why;
  if (!CaseAirfoil(in, true, shape, why)) {
    Error(why);
    return kExitRefused;
  }
  const NoiseBlade noiseBlade = MakeNoiseBlade(blade, point, shape);
  const int harmonics = o.harmonics > 0 ? o.harmonics : kDefaultHarmonics;
  std::vector<Heard> heard;
  std::string head, rows = "observer_m,angle_deg,harmonic,f_Hz,SPL_dB,SPL_loading_dB,SPL_thickness_dB\n";
  if (point.rotors.size() == 2)
    head +=
        "# a pair: each rotor's tones at its own blade-passing frequency; the pair's interaction tones are not in "
        "them\n";
  for (const Listener& at : listeners) {
    const std::vector<Tone> tones = Tones(point, noiseBlade, harmonics, rho, a, at);
    heard.push_back({at, tones});
    const double deg = at.angle * 180 / kPi;
    const std::string where = ShortNumber(at.distance) + " m, " + ShortNumber(deg) + " deg";
    const std::string overall = Db(OverallLevel(tones, false)) + " dB, " + Db(OverallLevel(tones, true)) + " dB(A)";
    head += "# listener " + where + ": overall " + overall + "\n";
    for (const Tone& t : tones)
      rows += ShortNumber(at.distance) + "," + ShortNumber(deg) + "," + std::to_string(t.harmonic) + "," +
              ShortNumber(t.f) + "," + Db(Spl(t.total)) + "," + Db(Spl(t.loading)) + "," + Db(Spl(t.thickness)) + "\n";
    if (listeners.size() <= 3 && !tones.empty())
      std::fprintf(stderr, "tirrovel-cli: at %s: %s; first tone %s dB at %s Hz\n", where.c_str(), overall.c_str(),
                   Db(Spl(tones.front().total)).c_str(), ShortNumber(tones.front().f).c_str());
  }
  if (!outputs.Text(o.output.empty() ? "-" : o.output, head + rows)) return kExitRefused;
  const std::string what = o.blade.empty() ? (o.caseFile.empty() ? std::string("the default case") : o.caseFile)
                                           : o.blade.substr(o.blade.rfind('/') + 1);
  if (!o.plot.empty() && !Plot(outputs, o.plot, [&](const std::string& file, std::string& error) {
        return PlotNoise(heard, what, file, error);
      }))
    return kExitRefused;
  if (!outputs.Commit()) return kExitRefused;
  // Where the loads stop holding: a helical tip at or beyond sound.
  const double tipMach = std::hypot(point.V, 2 * kPi * point.n * blade.R) / a;
  if (tipMach >= 0.95) {
    Error("the helical tip Mach number is " + ShortNumber(tipMach, 3) +
          ": near and beyond sound the analysis' loads, and so the tones, are doubtful");
    return kExitDoubtful;
  }
  return kExitDone;
}

int NoiseCommand(const CliOptions& o) {
  if (!o.blade.empty()) {
    // One operating point: the rpm (or the thrust's) at one flight speed.
    double V = 0;
    if (!Within(o.V, "--V", {0, 1000, "m/s"}, V, "one flight speed")) return kExitUsage;
    return AnalyseBlade(o, {true, true, V, V, 1});
  }
  Outputs outputs({o.caseFile});
  if (!outputs.Add(o.output.empty() ? "-" : o.output, "the tones") || !outputs.Add(o.plot, "the plot"))
    return outputs.Failure();
  Input in;
  static Propeller prop;
  DesignCheck check;
  if (const int status = CheckedDesign(o, in, prop, check, "listen to")) return status;
  std::fprintf(stderr, "tirrovel-cli: the design point: V %s m/s, n %s 1/s, T %s N\n", ShortNumber(in.V).c_str(),
               ShortNumber(in.n).c_str(), ShortNumber(check.point.T).c_str());
  return NoiseOutputs(o, outputs, DesignedBlade(in, prop), in, check.point, in.rho, in.Vcritical);
}
