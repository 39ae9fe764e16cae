#include "toolkit/airfoil.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

#include "base/Constants.h"
#include "base/notify.h"
#include "toolkit/math.h"

namespace {

bool IsPointLine(const std::string& line) { return line.find_first_not_of("-+e.0123456789 \t\r") == std::string::npos; }
}  // namespace

void AIRFOIL_TRANSFORM::CountRows(std::ifstream& f) {
  std::string line;
  nRows = 0;
  while (std::getline(f, line)) ++nRows;
  f.clear();
  f.seekg(0);
}

void AIRFOIL_TRANSFORM::CheckFileFormat(std::ifstream& f) {
  std::string line;
  std::getline(f, line);
  if (IsPointLine(line)) {
    std::istringstream is(line);
    is.imbue(std::locale::classic());
    is >> X[0] >> Y[0];
    Z[0] = 0;
    nPoints = nRows;
  } else {
    nPoints = nRows - 1;
  }
}

bool AIRFOIL_TRANSFORM::ReadAirfoil(const char* path) {
  std::ifstream f(path);
  if (!f) {
    notify::Alert(std::string("Can't read airfoil:\n") + path);
    return false;
  }
  f.imbue(std::locale::classic());
  std::cout << path << " read" << std::endl;
  CountRows(f);
  X.assign(size_t(nRows), 0.0);
  Z.assign(size_t(nRows), 0.0);
  Y.assign(size_t(nRows), 0.0);
  nPoints = 0;
  if (nRows == 0) return true;
  CheckFileFormat(f);
  for (int i = nPoints == nRows ? 1 : 0; i < nPoints; ++i) {
    f >> X[i] >> Y[i];
    Z[i] = 0;
  }
  return true;
}

void AIRFOIL_TRANSFORM::Transformations() {
  double tilt = 0;
  if (TiltY != 0)
    tilt = -std::atan(TiltZ / TiltY);
  else if (TiltZ != 0)
    tilt = -1.5707963267948966;
  for (int i = 0; i < nPoints; ++i) {
    double x = X[i], y = Y[i], z = Z[i];
    RotatePointRefRad(x, y, kPi * Angle / 180, RefX);
    x *= Scale;
    y *= Scale;
    x *= ScaleX;
    RotatePointRefRad(z, y, tilt, z);
    X[i] = x + OffsetX;
    Z[i] = z + OffsetZ;
    Y[i] = y + OffsetY;
  }
}

int AIRFOIL_TRANSFORM::WriteAirfoil(const char* path) {
  FILE* f = std::fopen(path, "w");
  if (!f) {
    std::cout << "Out data error!!!\n" << std::endl;
    return 1;
  }
  for (int i = 0; i < nPoints; ++i) std::fprintf(f, "%.4f\t%.4f\t%.4f\n", X[i], Z[i], Y[i]);
  std::fclose(f);
  return 0;
}
