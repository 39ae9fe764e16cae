// A section as its airfoil behaves: lift and drag over the angle of attack
// from polars at several Reynolds numbers (XFOIL's saved polar files, one Re
// each), interpolated in the angle and in log Re; beyond a polar's angles a
// flat plate's lift and drag (stalled).
#pragma once
#include <string>
#include <vector>

#include "io/Input.h"

struct AirfoilPolar {
  double Re = 0;
  std::vector<double> alpha, cl, cd;  // alpha [rad], increasing
};

// One polar from the text of an XFOIL polar file ("Re = 0.100 e 6" in its
// head, rows alpha CL CD ... under the dashed line); false with why.
bool ParseXfoilPolar(const std::string& text, AirfoilPolar& polar, std::string& why);

class AirfoilPolars {
 public:
  AirfoilPolars() = default;
  explicit AirfoilPolars(std::vector<AirfoilPolar> polars);  // at least one, each of 3 points or more
  bool empty() const { return polars_.empty(); }

  struct Section {
    double cl, dcl, cd;  // dcl: d cl / d alpha [1/rad]
    bool stalled;
  };
  Section At(double alpha, double Re) const;

 private:
  std::vector<AirfoilPolar> polars_;  // by Re
};

// The polars of the files named (comma-separated); false with why naming
// the file.
bool ReadXfoilPolars(const std::string& files, AirfoilPolars& polars, std::string& why);

// XFOIL's polars of the case's airfoil (in.UseNACA/NACA or AirfoilFile) at
// n Reynolds numbers log-spaced from ReLow to ReHigh, Mach 0 (the analysis
// corrects for compressibility): per Re two cl sweeps from 0, up to 1.8 and
// down to -1.2, whose converged points end at the stalls; run `jobs` at a
// time through the cache. False with why when XFOIL gave no polar at all.
class XfoilCache;
bool RunAirfoilPolars(const Input& in, double ReLow, double ReHigh, int n, int jobs, XfoilCache* cache,
                      AirfoilPolars& polars, std::string& why);
