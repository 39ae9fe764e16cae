#include "geometry/Export.h"

#include <algorithm>
#include <cctype>

#include "base/textfile.h"
#include "geometry/SolidFiles.h"

bool ExportBlades(const Input& in, const Propeller& prop, const std::string& path, std::string& why) {
  const size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext != "step" && ext != "stp" && ext != "stl" && ext != "csv") {
    why = "Choose a file name ending in .step or .stp (solids), .stl (mesh) or .csv (section table).";
    return false;
  }
  const SectionOptions options;  // mm
  AirfoilShape foil;
  BladeSections sections;
  if (!CaseAirfoil(in, options.closedTrailingEdge, foil, why) ||
      !MakeSections(DesignedBlade(in, prop), foil, options, sections, why)) {
    why = "The blades can't be exported: " + why;
    return false;
  }
  if (ext == "csv" && !SaveTextFile(path, SectionsCsv(sections, "mm"), &why))
    why = "Can't save \"" + path + "\": " + why;
  if (ext == "csv") return why.empty();
  SolidFiles files;
  (ext == "stl" ? files.stl : files.step) = path;
  return WriteSolidFiles(sections, files, why);
}
