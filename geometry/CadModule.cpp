// The module that brings the CAD kernel into a program when it writes solids.
#include "geometry/Solid.h"
#include "geometry/SolidFiles.h"

extern "C" bool TirrovelWriteSolidFiles(const BladeSections& sections, const SolidFiles& files, std::string& why) {
  const auto solids = BladeSolids::Make(sections, files.allBlades, files.hub, why);
  const char* unit = files.unit.c_str();
  return solids && (files.step.empty() || solids->WriteStep(files.step, unit, why)) &&
         (files.stl.empty() || solids->WriteStl(files.stl, files.tolerance, unit, why));
}
