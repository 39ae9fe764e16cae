// An airfoil of unit chord from four Bezier curves meeting at the leading
// edge (0, 0), the trailing edge (1, 0), the maximum-thickness point and the
// lowest point.
#pragma once
#include <string>

#include "toolkit/bezier.h"

class BEZIERAIRFOIL {
 public:
  BEZIER RearUp;     // trailing edge -> maximum thickness (4 points)
  BEZIER FrontUp;    // maximum thickness -> leading edge (3 points)
  BEZIER FrontDown;  // leading edge -> lowest point (3 points)
  BEZIER RearDown;   // lowest point -> trailing edge (4 points)

  BEZIERAIRFOIL() {}

  // a vertices on each front curve, b on each rear curve.
  void Init(int a, int b);
  void FixPoints();
  void MaxTh(double x, double y);
  void MinTh(double x, double y);
  void FrontUpConvexityPoint(double x, double y);
  void FrontDownConvexityPoint(double x, double y);
  void RearUpConvexityPoint(double x1, double y1, double x2, double y2);
  void RearDownConvexityPoint(double x1, double y1, double x2, double y2);
  void ComputeFrontUpConvexityPoint();
  void ComputeFrontDownConvexityPoint();
  void MakeVertexSeq();
  void PrintOutVertex(std::string file, std::string header);
};
