// Placing an airfoil section in space: read x y pairs (with or without a name
// line), turn about a point on the chord, scale, tilt the section plane about
// the chord line, move, and write x z y lines.
#pragma once
#include <fstream>
#include <vector>

class AIRFOIL_TRANSFORM {
 public:
  int nRows = 0;
  int nPoints = 0;
  double Angle = 0;  // [deg], positive clockwise in the x-y plane
  double RefX = 0.25;
  double Scale = 1.0;
  double ScaleX = 1.0;
  double OffsetX = 0;
  double TiltY = 0;
  double TiltZ = 0;
  double OffsetZ = 0;
  double OffsetY = 0;
  std::vector<double> X, Z, Y;

  AIRFOIL_TRANSFORM() {}

  void CountRows(std::ifstream& f);
  void CheckFileFormat(std::ifstream& f);
  // Reading a second file replaces the first one's points. Lines of any
  // length are read whole.
  bool ReadAirfoil(const char* path);
  void Transformations();
  int WriteAirfoil(const char* path);
};
