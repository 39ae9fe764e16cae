// Triangle meshes of closed solids: capping an outline, and the check every
// mesh passes before it is written.
#pragma once
#include <string>
#include <vector>

#include "blade/Vec.h"

struct Triangle {
  Point3 v[3];  // counter-clockwise seen from outside
};

// The radius of the cylinder about the x axis that the points lie on (a
// wrapped section, whose spline strays from it by up to 0.1 % of it between
// its points), or 0 when they lie on none.
double CylinderRadius(const std::vector<Point3>& points);

// Caps the closed ring (points in order): on the cylinder about the x axis
// it lies on (a wrapped section), within tolerance of it, or else in the
// plane it spans. The triangles run the ring's way round and
// use the ring's points as they are. Appends them to out.
void CapPolygon(const std::vector<Point3>& ring, double tolerance, std::vector<Triangle>& out);

// The volume a closed, outward-facing mesh encloses.
double MeshVolume(const std::vector<Triangle>& triangles);

// What makes the mesh unfit to be written, as a file stores it (vertices as
// 32-bit floats): an edge not shared by exactly two triangles once in each
// direction, a degenerate or duplicate triangle, or an enclosed volume more
// than 0.5 % from the solid's. "" when it is sound.
std::string MeshProblem(const std::vector<Triangle>& triangles, double solidVolume);
// The two halves of it: the mesh's own faults, and its volume.
std::string MeshFault(const std::vector<Triangle>& triangles);
std::string VolumeFault(const std::vector<Triangle>& triangles, double solidVolume);
