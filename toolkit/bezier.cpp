#include "toolkit/bezier.h"

#include <cmath>
#include <iostream>

BEZIER::BEZIER(int nP_, int nV_) { Init(nP_, nV_); }

void BEZIER::Init(int nP_, int nV_) {
  nP = nP_ > 0 ? nP_ : 0;
  n = nP - 1;
  nV = nV_ > 0 ? nV_ : 0;
  MaxIter = 50;
  Tol = 1e-6;
  Relax = 1.0;
  Binom.assign(size_t(nP), 0.0);
  P.assign(size_t(nP), std::vector<double>(3, 0.0));
  Vtx.assign(size_t(nV), std::vector<double>(3, 0.0));
  BinomialCoef();
}

void BEZIER::BinomialCoef() {
  if (nP < 1) return;
  Binom[0] = Binom[n] = 1;
  for (int i = 1; i < n; ++i) {
    double c = 1;
    for (int j = 1; j <= i; ++j) c = c * (n - i + j) / j;
    Binom[i] = std::round(c);
  }
}

double BEZIER::Basis(int i, double t) const { return Binom[i] * std::pow(t, i) * std::pow(1 - t, n - i); }

void BEZIER::Vertex(double t, double& x, double& y, double& z) {
  x = y = z = 0;
  for (int i = 0; i < nP; ++i) {
    const double b = Basis(i, t);
    x += b * P[i][0];
    y += b * P[i][1];
    z += b * P[i][2];
  }
}

void BEZIER::VertexSeq() {
  const double h = nV > 1 ? 1.0 / (nV - 1) : 0;
  double t = 0;
  for (int i = 0; i < nV; ++i) {
    Vertex(t, Vtx[i][0], Vtx[i][1], Vtx[i][2]);
    t += h;  // accumulated, not i*h
  }
}

void BEZIER::PMinMax(int col, double& min, double& max) {
  if (nP < 1) {
    min = max = 0;
    return;
  }
  min = max = P[0][col];
  for (int i = 0; i < nP; ++i) {
    if (P[i][col] < min) min = P[i][col];
    if (P[i][col] > max) max = P[i][col];
  }
}

double BEZIER::tVertex(int col, double X) {
  double min, max;
  PMinMax(col, min, max);
  if (X < min || X > max) {
    std::cout << "!!!\tmin < X < max\t\t" << min << " < " << X << " < " << max << std::endl;
    return 999;
  }
  // A flat column equal to X holds it along the whole curve: its start.
  if (max == min) return 0;
  double t = (X - min) / (max - min);
  if (t == 0 || t == 1) return t;
  if (MaxIter <= 0) return t;
  for (int it = 0; it < MaxIter; ++it) {
    double f = 0, fp = 0;
    for (int i = 0; i < nP; ++i) {
      const double p = P[i][col];
      f += Basis(i, t) * p;
      fp += Binom[i] * p *
            (i * std::pow(t, i - 1) * std::pow(1 - t, n - i) - (n - i) * std::pow(t, i) * std::pow(1 - t, n - i - 1));
    }
    const double r = f - X;
    if (fp == 0) {
      std::cout << "Can't devide by fprim = 0!" << std::endl;
      return 999;
    }
    t -= Relax * r / fp;
    if (std::fabs(r) <= Tol) return t;
  }
  return t;
}

void BEZIER::PrintPoints(std::ostream& os) {
  for (const auto& p : P) os << p[0] << '\t' << p[1] << '\t' << p[2] << std::endl;
}

void BEZIER::PrintVertex(std::ostream& os) {
  for (const auto& v : Vtx) os << v[0] << '\t' << v[1] << '\t' << v[2] << std::endl;
}
