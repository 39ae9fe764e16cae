#include "toolkit/bezierAirfoil.h"

#include <fstream>
#include <iomanip>
#include <locale>

#include "toolkit/math.h"

namespace {
void Set(BEZIER& c, int i, double x, double y) {
  c.P[i][0] = x;
  c.P[i][1] = y;
}

// Writes vertices first ... last-1 of a curve, or all with whole.
void WriteVertices(std::ofstream& f, const BEZIER& c, bool whole) {
  const int count = whole ? c.nV : c.nV - 1;
  for (int i = 0; i < count; ++i) f << c.Vtx[i][0] << "    " << c.Vtx[i][1] << "\n";
}
}  // namespace

void BEZIERAIRFOIL::Init(int a, int b) {
  RearUp.Init(4, b);
  FrontUp.Init(3, a);
  FrontDown.Init(3, a);
  RearDown.Init(4, b);
}

void BEZIERAIRFOIL::FixPoints() {
  Set(RearUp, 0, 1, 0);
  Set(RearDown, 3, 1, 0);
  Set(FrontUp, 2, 0, 0);
  Set(FrontDown, 0, 0, 0);
  for (BEZIER* c : {&RearUp, &FrontUp, &FrontDown, &RearDown})
    for (auto& p : c->P) p[2] = 0;
}

void BEZIERAIRFOIL::MaxTh(double x, double y) {
  Set(RearUp, 3, x, y);
  Set(FrontUp, 0, x, y);
}

void BEZIERAIRFOIL::MinTh(double x, double y) {
  Set(FrontDown, 2, x, y);
  Set(RearDown, 0, x, y);
}

void BEZIERAIRFOIL::FrontUpConvexityPoint(double /*x*/, double y) { Set(FrontUp, 1, 0, y); }

void BEZIERAIRFOIL::FrontDownConvexityPoint(double x, double y) { Set(FrontDown, 1, x, y); }

void BEZIERAIRFOIL::RearUpConvexityPoint(double x1, double y1, double x2, double y2) {
  Set(RearUp, 1, x1, y1);
  Set(RearUp, 2, x2, y2);
}

void BEZIERAIRFOIL::RearDownConvexityPoint(double x1, double y1, double x2, double y2) {
  Set(RearDown, 1, x1, y1);
  Set(RearDown, 2, x2, y2);
  double slope, intercept;
  LinearFunction(x1, y1, x2, y2, slope, intercept);
  Set(FrontDown, 1, 0, intercept);
}

// Both put the front point on the leading-edge vertical, in line with the
// extreme point and its rear neighbour: a smooth contour there and a
// vertical tangent at the nose.
void BEZIERAIRFOIL::ComputeFrontUpConvexityPoint() {
  double slope, intercept;
  LinearFunction(RearUp.P[3][0], RearUp.P[3][1], RearUp.P[2][0], RearUp.P[2][1], slope, intercept);
  Set(FrontUp, 1, 0, intercept);
}

void BEZIERAIRFOIL::ComputeFrontDownConvexityPoint() {
  double slope, intercept;
  LinearFunction(RearDown.P[0][0], RearDown.P[0][1], RearDown.P[1][0], RearDown.P[1][1], slope, intercept);
  Set(FrontDown, 1, 0, intercept);
}

void BEZIERAIRFOIL::MakeVertexSeq() {
  RearUp.VertexSeq();
  FrontUp.VertexSeq();
  FrontDown.VertexSeq();
  RearDown.VertexSeq();
}

void BEZIERAIRFOIL::PrintOutVertex(std::string file, std::string header) {
  MakeVertexSeq();
  std::ofstream f(file, std::ios::trunc);
  if (!f) return;
  f.imbue(std::locale::classic());
  f << header << "\n" << std::fixed << std::setprecision(6);
  WriteVertices(f, RearUp, false);
  WriteVertices(f, FrontUp, false);
  WriteVertices(f, FrontDown, false);
  WriteVertices(f, RearDown, true);
}
