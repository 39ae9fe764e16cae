// The shaded blades of the 3D view: triangles through the airfoil sections
// of every blade (no CAD kernel), in tip radii like the panel view.
#pragma once
#include <string>
#include <vector>

#include "geometry/Sections.h"

struct ShadedTriangle {
  Point3 v[3];
  Point3 normal;  // outward, unit length
  bool rear;
};

// The triangles of all blades of the last design (empty without one). When
// the case's airfoil can't be read, NACA 0012 stands in and note says so.
std::vector<ShadedTriangle> SolidBlades(const Input& in, const Propeller& prop, std::string& note);
