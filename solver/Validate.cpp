#include "solver/Validate.h"

#include <cmath>
#include <cstdio>

#include "io/CaseAirfoil.h"
#include "io/PropType.h"
#include "solver/Propeller.h"

namespace {

std::string Positive(const char* name, double value) {
  if (!std::isfinite(value)) return std::string(name) + " has to be a number!";
  if (!(value > 0)) return std::string(name) + " has to be greater than 0!";
  return "";
}

// A positive value within the limits the method can represent; the limits
// are wide on purpose and listed in the README.
std::string InRange(const char* name, double value, const Limit& limit) {
  std::string p = Positive(name, value);
  if (!p.empty()) return p;
  if (value < limit.min || value > limit.max) {
    char text[200];
    std::snprintf(text, sizeof text, "%s has to lie between %g and %g%s%s!", name, limit.min, limit.max,
                  *limit.unit ? " " : "", limit.unit);
    return text;
  }
  return "";
}

// The field's own check (CaseField::Check).
std::string FieldProblem(const CaseField& f, const Input& in) {
  const double v = f.Get(in);
  switch (f.check) {
    case CaseField::Unchecked:
      return "";
    case CaseField::Positive:
      return Positive(f.name, v);
    case CaseField::InRange:
      return InRange(f.name, v, f.limit);
    case CaseField::Finite:
      return std::isfinite(v) ? "" : "Drag model coefficients have to be numbers!";
    case CaseField::IterCount:
      if (in.MaxIter < 1) return "Max Iter has to be at least 1!";
      if (in.MaxIter > kMaxIterLimit) return "Max Iter has to be at most 200!";
      return "";
    case CaseField::HubRatio:
      break;
  }
  const float lastButOne = StationList(in.PropType, in.Blades)[in.nSec - 2];
  if (!std::isfinite(in.Dspin)) return "The hub ratio (spinner diameter / propeller diameter) has to be a number!";
  if (in.Dspin < 0 || !(in.Dspin < lastButOne)) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The hub ratio (spinner diameter / propeller diameter) has to be at least 0 and less than %g "
                  "(r/R of the last station but one)!",
                  double(lastButOne));
    return text;
  }
  return "";
}

bool AllWithin(const float* values, int count, const Limit& limit) {
  for (int i = 0; i < count; ++i)
    if (!(values[i] >= limit.min && values[i] <= limit.max)) return false;
  return true;
}

bool AllFinite(const float* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

}  // namespace

std::string CoefficientProblem(const Input& in) {
  const bool contra = in.PropType == 'D';
  const int rows = in.nSec < kMaxStations ? in.nSec : kMaxStations;
  for (int i = 0; i < rows; ++i) {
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
    if (!AllFinite(in.alfa_F, n) || (contra && !AllFinite(in.alfa_R, n))) return "Angles of attack have to be numbers!";
  }

  if (!AllWithin(in.cl_F, n, kLiftLimit) || (contra && !AllWithin(in.cl_R, n, kLiftLimit)))
    return "Lift coefficients have to lie between 0.0001 and 10!";
  if (!in.AutoCd) {
    if (!AllWithin(in.cd_F, n, kDragLimit) || (contra && !AllWithin(in.cd_R, n, kDragLimit)))
      return "Drag coefficients have to lie between 1e-06 and 1!";
    if (!AllWithin(in.alfa_F, n, kAlfaLimit) || (contra && !AllWithin(in.alfa_R, n, kAlfaLimit)))
      return "Angles of attack have to lie between -90 and 90 deg!";
  }

  std::string p;
  if (!(p = InRange(in.PflyGiven ? "Flight power" : "Required thrust", in.TreqPfly,
                    in.PflyGiven ? kPowerLimit : kThrustLimit))
           .empty())
    return p;
  for (size_t k = 0; k < kCaseFieldCount; ++k) {
    const CaseField& f = kCaseFields[k];
    if ((f.when == CaseField::WithShaftPower && !in.ShaftGiven) || (f.when == CaseField::WithAutoCd && !in.AutoCd))
      continue;
    if (!(p = FieldProblem(f, in)).empty()) return p;
  }
  if (in.AutoCd && in.CdXfoil) return AirfoilProblem(in);
  return "";
}

std::string DesignProblem(const Input& in) {
  std::string p = CoefficientProblem(in);
  return p.empty() ? CaseProblem(in) : p;
}
