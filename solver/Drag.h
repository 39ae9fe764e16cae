// Profile drag of a blade section: the analytical model and the XFOIL run.
#pragma once
#include <string>

#include <functional>
#include <map>
#include <vector>

#include "io/Input.h"
#include "xfoil/Batch.h"

// cd = A cl^2 + B cl + C with A, B, C power laws in Re, held within 1e-6 ... 0.1.
double AnalyticalCd(const Input& in, double Re, double cl);

// The XFOIL command that loads the case's airfoil. Only a NACA designation of
// 4 or 5 digits or an existing, readable airfoil file whose path has no line
// break reaches XFOIL; otherwise the result is false and why says so.
bool AirfoilCommand(const Input& in, std::string& command, std::string& why);

// The airfoil's content for XFOIL's cache keys: a loaded file's text,
// nothing for NACA.
std::string AirfoilContent(const Input& in);

// What the XFOIL drag of one design shares between its stations: the number
// of runs at a time, the cache, the points this design ran, whether XFOIL
// proved unusable (then the rest of the design uses the analytical model at
// once), and the stations that fell back, with the reason.
struct XfoilContext {
  int Jobs = 1;
  XfoilCache* Cache = nullptr;  // none: every point runs XFOIL
  std::map<std::string, XfoilOutcome> Ran;
  bool Unusable = false;
  ProcessResult UnusableRun;
  std::vector<std::string> Fallbacks;  // "r/R 0.95: no converged point (Mach 0.88)"
  bool Rear = false;                   // the section asking is the rear rotor's

  // The fast mode: one cl sweep per station at its Re, used again while the
  // station's Re stays within 1 % of the sweep's. A station sweeps once its Re
  // has settled (moved by less than 0.5 % since the last pass); until then
  // its last sweep or the analytical model stands in, since those passes
  // only lead towards the design. The design ends on a pass without
  // stand-ins: Settle makes every station sweep that needs to.
  bool Polars = false;
  struct StationPolar {
    double Re = 0;
    std::vector<XFOIL::PolarRow> rows;
  };
  std::map<std::pair<int, bool>, StationPolar> StationPolars;  // (station, rear)
  std::map<std::pair<int, bool>, double> LastRe;               // the Re of the last pass
  bool Settle = false;
  int StandIns = 0;  // stations of this pass that took a stand-in
  // How long each station's last run took: the next pass starts the longest
  // first, so that the processors finish together.
  std::map<std::pair<int, bool>, double> LastSeconds;

  // A new design tries XFOIL again even if it failed to run in the last one.
  void StartDesign();
};

class PropSec;

// One section's XFOIL question in a design pass.
struct XfoilAsk {
  PropSec* section;
  int sec;
  bool rear;
  double Re, cl;
};

// Runs the XFOIL points of one design pass at the same time, before the pass
// asks for them one by one. The results are the same as one run after the
// other.
void PrefetchXfoil(XfoilContext& xfoil, const std::vector<XfoilAsk>& asks, const Input& in,
                   const std::function<void(int)>& progress);
