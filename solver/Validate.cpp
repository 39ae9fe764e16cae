#include "solver/Validate.h"

#include <cmath>
#include <cstdio>

#include "io/PropType.h"
#include "solver/Drag.h"
#include "solver/Propeller.h"

namespace {

std::string Positive(const char* name, double value) {
  if (!std::isfinite(value)) return std::string(name) + " has to be a number!";
  if (!(value > 0)) return std::string(name) + " has to be greater than 0!";
  return "";
}

bool AllFinite(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

}  // namespace

std::string CoefficientProblem(const Input& in) {
  const bool contra = in.PropType == 'D';
  for (int i = 0; i < kMaxStations; ++i) {
    if (in.cl_F[i] <= 0 || (contra && in.cl_R[i] <= 0)) return "Lift coefficients have to be grather than 0!";
    if (in.cd_F[i] <= 0 || (contra && in.cd_R[i] <= 0)) return "Drag coefficients have to be grather than 0!";
  }
  return "";
}

std::string CaseProblem(const Input& in) {
  const std::string code = PropTypeCode(in.PropType, in.Blades);
  if (FindPropType(code.c_str()) < 0) return WrongPropTypeText(code.c_str());
  const bool contra = in.PropType == 'D';
  const int n = in.nSec;
  if (!AllFinite(in.cl_F, n) || (contra && !AllFinite(in.cl_R, n))) return "Lift coefficients have to be numbers!";
  if (!in.AutoCd) {
    if (!AllFinite(in.cd_F, n) || (contra && !AllFinite(in.cd_R, n))) return "Drag coefficients have to be numbers!";
    if (!AllFinite(in.alfa_F, n) || (contra && !AllFinite(in.alfa_R, n)))
      return "Angles of attack have to be numbers!";
  }

  std::string p;
  if (!(p = Positive(in.PflyGiven ? "Flight power" : "Required thrust", in.TreqPfly)).empty()) return p;
  if (!(p = Positive("Flight speed", in.V)).empty()) return p;
  if (!(p = Positive("Rotational speed", in.n)).empty()) return p;
  if (!(p = Positive("Propeller diameter", in.Dprop)).empty()) return p;
  const float lastButOne = StationList(in.PropType, in.Blades)[n - 2];
  if (!std::isfinite(in.Dspin)) return "Spinner diameter has to be a number!";
  if (in.Dspin < 0 || !(in.Dspin < lastButOne)) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "Spinner diameter has to be at least 0 and less than %g (r/R of the last station but one)!",
                  double(lastButOne));
    return text;
  }
  if (!(p = Positive("Air density", in.rho)).empty()) return p;
  if (!(p = Positive("Kinematic viscosity", in.nu)).empty()) return p;
  if (in.MaxIter < 1) return "Max Iter has to be at least 1!";
  if (!(p = Positive("dw", in.dw)).empty()) return p;
  if (!(p = Positive("dJ", in.dJ)).empty()) return p;
  if (!(p = Positive("dP", in.dP)).empty()) return p;
  if (!(p = Positive("Vcritical", in.Vcritical)).empty()) return p;

  if (in.AutoCd) {
    if (!(p = Positive("dcl/dalfa", in.dcl_dalfa)).empty()) return p;
    const double model[] = {in.A_const, in.A_exp, in.A_shift, in.B_const, in.B_exp,
                            in.B_shift, in.C_const, in.C_exp, in.C_shift};
    for (double v : model)
      if (!std::isfinite(v)) return "Drag model coefficients have to be numbers!";
    if (in.CdXfoil) {
      std::string command, why;
      if (!AirfoilCommand(in, command, why)) return why;
    }
  }
  return "";
}

std::string DesignProblem(const Input& in) {
  std::string p = CoefficientProblem(in);
  return p.empty() ? CaseProblem(in) : p;
}
