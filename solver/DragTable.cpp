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

// What a table needs: finite model constants and grid, a positive Reynolds
// range in order, at least one point each way and a bounded size.
std::string DragTableProblem(const Input& in) {
  const double values[] = {in.A_const, in.A_exp, in.A_shift, in.B_const, in.B_exp,  in.B_shift, in.C_const, in.C_exp,
                           in.C_shift, in.ReMin, in.ReMax,   in.n_Re,    in.CL_Min, in.CL_Max,  in.n_CL};
  for (double v : values)
    if (!std::isfinite(v)) return "The drag model's constants and table limits have to be numbers!";
  if (!(in.ReMin > 0)) return "ReMin has to be greater than 0!";
  if (in.ReMin > in.ReMax) return "ReMin has to be at most ReMax!";
  if (in.ReMax > 1e12) return "ReMax has to be at most 1e+12!";
  if (std::fabs(in.CL_Min) > 100 || std::fabs(in.CL_Max) > 100)
    return "CL_Min and CL_Max have to lie between -100 and 100!";
  if (in.CL_Min > in.CL_Max) return "CL_Min has to be at most CL_Max!";
  if (!(in.n_Re >= 1) || !(in.n_CL >= 1)) return "n_Re and n_CL have to be at least 1!";
  if (in.n_Re > kMaxTableCount || in.n_CL > kMaxTableCount) return "n_Re and n_CL have to be at most 10000!";
  if (std::ceil(in.n_Re) * std::ceil(in.n_CL) > kMaxTableCells)
    return "The table would have more than 1000000 cells: make n_Re times n_CL smaller!";
  return "";
}

// Rows over the lift coefficients, columns over the Reynolds numbers; the
// counts are compared as real numbers, so 2.5 gives three points. A count of
// 1 gives the one point at the minimum.
bool DragTableText(const Input& in, std::string& text, std::string& error) {
  error = DragTableProblem(in);
  if (!error.empty()) return false;
  const double dRe = in.n_Re > 1 ? (in.ReMax - in.ReMin) / (in.n_Re - 1) : 0;
  const double dCL = in.n_CL > 1 ? (in.CL_Max - in.CL_Min) / (in.n_CL - 1) : 0;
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
