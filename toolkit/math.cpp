#include "toolkit/math.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "base/Constants.h"

namespace {

// Partial pivoting on column k: the first of equal largest magnitudes wins.
// Returns false (after telling why) when the pivot is below the threshold.
bool Pivot(int n, double** A, double* b, int k, double threshold) {
  int p = k;
  double m = std::fabs(A[k][k]);
  for (int i = k + 1; i < n; ++i)
    if (std::fabs(A[i][k]) > m) {
      p = i;
      m = std::fabs(A[i][k]);
    }
  if (m < threshold || std::isnan(m)) {
    std::cout << "ERROR GAUSS: modulus of pivoting element < 0 -> singular matrix" << std::endl;
    std::cout << "pivoting element = " << m << std::endl;
    return false;
  }
  for (int j = k; j < n; ++j) std::swap(A[k][j], A[p][j]);
  std::swap(b[k], b[p]);
  const double inv = 1 / A[k][k];
  for (int j = k; j < n; ++j) A[k][j] *= inv;
  b[k] *= inv;
  return true;
}

void Eliminate(int n, double** A, double* b, int k, int row) {
  const double f = -A[row][k] / A[k][k];
  b[row] += f * b[k];
  for (int j = k; j < n; ++j) A[row][j] += f * A[k][j];
}

}  // namespace

// Turns clockwise like the other rotations: (1, 0) by 90 degrees gives (0, -1).
void RotatePointRad(double& x, double& y, double a) { RotatePointRefRad(x, y, a, 0); }

void RotatePointDeg(double& x, double& y, double deg) { RotatePointRad(x, y, deg * kPi / 180); }

void RotatePointRefRad(double& x, double& y, double a, double ref) {
  const double dx = x - ref, y0 = y;
  x = ref + dx * std::cos(a) + y0 * std::sin(a);
  y = y0 * std::cos(a) - dx * std::sin(a);
}

void RotatePointRefDeg(double& x, double& y, double deg, double ref) { RotatePointRefRad(x, y, deg * kPi / 180, ref); }

void LinearFunction(double x1, double y1, double x2, double y2, double& a, double& b) {
  a = (y2 - y1) / (x2 - x1);
  b = y1 - a * x1;
}

void LinearFunction(double& a, double& b, double x, double y, double deg) {
  a = std::tan(deg * kPi / 180);
  b = y - a * x;
}

void Parabola(double& A, double& B, double& C, double x1, double y1, double x2, double y2, double xs, double s) {
  A = (y2 - y1 + s * (x1 - x2)) / (x2 * x2 - x1 * x1 - 2 * xs * (x2 - x1));
  B = s - 2 * A * xs;
  C = y1 - s * x1 + 2 * A * x1 * xs - A * x1 * x1;
}

double LeastSquares(double x1, double y1, double z1, double x2, double y2, double z2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

int A_x(int n, double* b, double** A, double* x) {
  for (int i = 0; i < n; ++i) {
    b[i] = 0;
    for (int j = 0; j < n; ++j) b[i] += A[i][j] * x[j];
  }
  return 1;
}

// Sum of the wrapped diagonal products minus the wrapped anti-diagonal ones
// (the rule of Sarrus for order 3).
double detA(int n, double** A) {
  if (n <= 0) return 0;
  double plus = 0, minus = 0;
  for (int i = 0; i < n; ++i) {
    double p = 1, m = 1;
    for (int r = 0; r < n; ++r) {
      p *= A[r][(i + r) % n];
      m *= A[r][((i - r) % n + n) % n];
    }
    plus += p;
    minus += m;
  }
  return plus - minus;
}

int Gauss(int n, double** A, double* x, double* b) {
  for (int k = 0; k < n; ++k) {
    if (!Pivot(n, A, b, k, 1e-21)) return 0;
    for (int i = k + 1; i < n; ++i) Eliminate(n, A, b, k, i);
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < n; ++j) sum -= A[i][j] * x[j];
    x[i] = sum / A[i][i];
  }
  return 1;
}

int Gauss_Jordan(int n, double** A, double* b) {
  for (int k = 0; k < n; ++k) {
    if (!Pivot(n, A, b, k, 1e-15)) return 0;
    for (int i = 0; i < n; ++i)
      if (i != k) Eliminate(n, A, b, k, i);
  }
  return 1;
}

int Scale_A(int n, double* s, double* /*t*/, double** A) {
  if (n <= 0) return 1;
  std::vector<double> T(size_t(n) * size_t(n));  // D A^T
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) T[size_t(i) * n + j] = std::fabs(s[i]) * A[j][i];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) A[i][j] = T[size_t(i) * n + j] * std::fabs(s[j]);
  return 1;
}

int x_yT(int n, double* x, double* y, double** M) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) M[i][j] = y[i] * x[j];
  return 1;
}

double xT_A_y(int n, double* x, double** A, double* y, double** W) {
  double sum = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      W[i][j] = x[i] * A[i][j];
      sum += W[i][j] * y[j];
    }
  return sum;
}

double xT_y(int n, double* x, double* y) {
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += x[i] * y[i];
  return sum;
}
