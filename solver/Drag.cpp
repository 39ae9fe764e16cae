#include "solver/Drag.h"

#include <cmath>
#include <cstdio>

#include "solver/Propeller.h"
#include "solver/SectionDrag.h"

double AnalyticalCd(const Input& in, double Re, double cl) {
  const double A = in.A_const * std::pow(Re, in.A_exp) + in.A_shift;
  const double Bc = in.B_const * std::pow(Re, in.B_exp) + in.B_shift;
  const double C = in.C_const * std::pow(Re, in.C_exp) + in.C_shift;
  const double cd = A * cl * cl + Bc * cl + C;
  // Written so that NaN meets the upper limit: at Re 0 (the zero chord of a
  // tip) 0 * pow(0, negative) is NaN, where a positive constant gives inf.
  if (!(cd <= 0.1)) return 0.1;
  if (!(cd >= 1e-6)) return 1e-6;
  return cd;
}

// The drag source answers when the case asks for XFOIL's drag; its failure
// is the design's to tell (nFail and msg).
double PropSec::CDmin(double Re, double cl, float& alfa, Input& in, int sec, int& nFail, char* msg) {
  if (in.CdXfoil && Drag) {
    const SectionQuery query{sec, askingRear_, double(x), Re, double(Vx) / in.Vcritical, cl};
    double cd = 0, alfaDeg = 0;
    DragMiss miss;
    if (Drag->Drag(query, cd, alfaDeg, miss)) {
      alfa = float(alfaDeg);
      return cd;
    }
    if (miss.nFail != 0) {
      nFail = miss.nFail;
      std::snprintf(msg, kMsgRoom, "%s", miss.message.c_str());
    }
  }
  return AnalyticalCd(in, Re, cl);
}
