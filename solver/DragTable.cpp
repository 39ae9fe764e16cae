#include <cmath>
#include <cstdio>

#include "solver/Compute.h"
#include "solver/Drag.h"

namespace {

void AppendG(std::string& text, double value) {
  char number[32];
  std::snprintf(number, sizeof number, "%g\t", value);
  text += number;
}

}  // namespace

// Rows over the lift coefficients, columns over the Reynolds numbers; the
// counts are compared as real numbers, so 2.5 gives three points.
bool DragTableText(const Input& in, std::string& text, std::string& error) {
  if (in.n_Re > kMaxTableCount || in.n_CL > kMaxTableCount) {
    error = "n_Re and n_CL have to be at most 10000!";
    return false;
  }
  const double dRe = (in.ReMax - in.ReMin) / (in.n_Re - 1);
  const double dCL = (in.CL_Max - in.CL_Min) / (in.n_CL - 1);
  text = "CL/Re\t";
  for (int i = 0; i < in.n_Re; ++i) AppendG(text, in.ReMin + i * dRe);
  text += '\n';
  for (int j = 0; j < in.n_CL; ++j) {
    const double cl = in.CL_Min + j * dCL;
    AppendG(text, cl);
    for (int i = 0; i < in.n_Re; ++i) AppendG(text, AnalyticalCd(in, in.ReMin + i * dRe, cl));
    text += '\n';
  }
  return true;
}
