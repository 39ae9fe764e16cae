// A Bezier curve in space defined by its control points.
#pragma once
#include <ostream>
#include <vector>

class BEZIER {
 public:
  int n = 0;   // degree, nP - 1
  int nP = 0;  // control points
  int nV = 0;  // vertices of VertexSeq
  int MaxIter = 0;
  double Tol = 0;
  double Relax = 0;
  std::vector<double> Binom;             // C(n, i)
  std::vector<std::vector<double>> P;    // control points, rows of x, y, z
  std::vector<std::vector<double>> Vtx;  // vertices, rows of x, y, z

  BEZIER() {}
  BEZIER(int nP, int nV);
  BEZIER(const BEZIER&) = delete;
  BEZIER& operator=(const BEZIER&) = delete;

  // A count below 1 gives an empty curve (no control points or vertices);
  // its points are the origin.
  void Init(int nP, int nV);
  void BinomialCoef();
  void Vertex(double t, double& x, double& y, double& z);
  void VertexSeq();
  void PMinMax(int col, double& min, double& max);
  // The parameter where coordinate col equals X; 999 when there is none.
  double tVertex(int col, double X);
  void PrintPoints(std::ostream& os);
  void PrintVertex(std::ostream& os);

 private:
  double Basis(int i, double t) const;
};
