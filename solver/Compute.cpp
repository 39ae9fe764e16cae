/*
 * Runs a design from an entered case, choosing the reference station on the way.
 */
#include "solver/Compute.h"

#include <cmath>

#include "base/Constants.h"

double TipMach(double V, double n, double D, double soundSpeed) {
  return std::sqrt(V * V + std::pow(kPi * n * D, 2)) / soundSpeed;
}

int ReferenceStation(const Input& in, const Param* params) {
  if (in.nSec <= 1) return 0;
  for (int k = 0; k <= in.nSec - 2; ++k)
    if (params[k].xref > in.Dspin) return k;
  return in.nSec - 1;
}

const Problems& ComputeDesign(Input& in, Propeller& prop, const Param* params) {
  // Design reads speed, diameter and required power from prop, so both preparing calls come first.
  prop.AsignVariables(in);
  prop.Req_T_P(in);
  return prop.Design(ReferenceStation(in, params), in);
}
