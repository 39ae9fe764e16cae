#include "solver/ResultCheck.h"

#include <cmath>
#include <cstdio>

#include "solver/Propeller.h"

namespace {

bool Finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool StationFinite(const PropSec& s, bool contra) {
  return Finite({s.K, s.fiF, s.sigclF, s.cF, s.ReF, s.betaF, s.dCQdxF, s.dCTdxF}) &&
         (!contra || Finite({s.fiR, s.sigclR, s.cR, s.ReR, s.betaR, s.dCQdxR, s.dCTdxR}));
}

std::string Format(const char* format, double a, double b = 0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The inputs that put a case outside the method: a drag-to-lift ratio that
// eats the thrust, an advance ratio beyond the tip-loss tables, a loading
// the optimum-propeller relations do not reach.
std::string Suspects(const Input& in, const Propeller& prop) {
  std::string text;
  float worst = 0, worstAt = 0;
  for (int i = 0; i < in.nSec; ++i) {
    float e = in.cd_F[i] / in.cl_F[i];
    if (in.PropType == 'D') e = std::fmax(e, in.cd_R[i] / in.cl_R[i]);
    if (!(e <= worst)) {
      worst = e;
      worstAt = in.rR[i];
    }
  }
  if (!(worst <= 0.1f))
    text += Format("- the drag-to-lift ratio cd/cl is %.3g at r/R %.2f (it has to be well below 1)\n", worst, worstAt);
  if (prop.JwOutOfRange)
    text += Format("- the wake advance ratio Jw = %.3g lies beyond the tip-loss tables\n", prop.Jw);
  const double rhoN2D4 = double(in.rho) * in.n * in.n * std::pow(double(in.Dprop), 4);
  const double V = in.V;
  text +=
      Format("- the advance ratio J = V / (n D) = %.3g and the required thrust coefficient T / (rho n^2 D^4) = %.3g\n",
             V / (double(in.n) * in.Dprop), double(prop.Treq) / rhoN2D4);
  return text;
}

}  // namespace

std::string ResultProblem(const Input& in, const Propeller& prop) {
  const bool contra = in.PropType == 'D';
  std::string what;
  bool finite = Finite({prop.T_F, prop.T_R, prop.Q_F, prop.Q_R, prop.P_F, prop.P_R, prop.ni, prop.J, prop.Jw, prop.w,
                        prop.kappa, prop.eps, prop.P});
  for (int i = 0; i < in.nSec && i < kSections && finite; ++i) finite = StationFinite(prop.Sec[i], contra);
  const float T = prop.T_F + prop.T_R;
  const float P = prop.P_F + prop.P_R;
  if (!finite)
    what = "some of its numbers are not finite (nan or inf)";
  else if (!(prop.ni > 0 && prop.ni <= 1))
    what = Format("the efficiency %.6g lies outside 0 to 1", prop.ni);
  else if (!(T > 0))
    what = Format("the thrust %.6g N is not positive", T);
  else if (!(P > 0))
    what = Format("the shaft power %.6g W is not positive", P);
  if (what.empty()) return "";
  return "The design gave no valid result: " + what + ".\nThe case lies outside the method's range; look at\n" +
         Suspects(in, prop) + "\n";
}
