#include "solver/Compute.h"

int ReferenceStation(const Input& in, const Param* params) {
  if (in.nSec <= 1) return 0;
  for (int k = 0; k <= in.nSec - 2; ++k)
    if (params[k].xref > in.Dspin) return k;
  return in.nSec - 1;
}

std::string ComputeDesign(Input& in, Propeller& prop, const Param* params) {
  prop.AsignVariables(in);
  prop.Req_T_P(in);
  return prop.Design(ReferenceStation(in, params), in);
}
