// Writing the blades as solids, STEP and STL. The CAD kernel behind them has
// libraries that take ten times longer to load than a repeated design takes
// to compute, so the programs load it (the module tirrovel-cad.so, beside
// the program or in its libexec folder) only when they write solids.
#pragma once
#include <string>

#include "geometry/Sections.h"

struct SolidFiles {
  bool allBlades = true;  // else the first blade of each rotor
  bool hub = false;       // fused with a hub cylinder of the spinner diameter
  std::string step, stl;  // the files to write; empty: none
  std::string unit = "mm";
  double tolerance = 0.05;  // of the STL mesh [unit]
};

// The module's entry point, TirrovelWriteSolidFiles, has the same signature.
bool WriteSolidFiles(const BladeSections& sections, const SolidFiles& files, std::string& why);
