// Checks of a design case before a design starts. Each returns "" when the
// case passes, otherwise the message for the user.
#pragma once
#include <string>

#include "io/Input.h"

// The widest values the method takes. Beyond them the float arithmetic of
// the design loses its meaning; a case outside is refused, never clamped.
struct Limit {
  double min, max;
  const char* unit;
};
constexpr Limit kThrustLimit{1e-3, 1e7, "N"};
constexpr Limit kPowerLimit{1e-3, 1e9, "W"};
constexpr Limit kSpeedLimit{0.1, 1000, "m/s"};        // flight speed and Vcritical
constexpr Limit kRotationLimit{0.01, 10000, "1/s"};
constexpr Limit kDiameterLimit{0.01, 100, "m"};
constexpr Limit kDensityLimit{1e-4, 100, "kg/m3"};
constexpr Limit kViscosityLimit{1e-8, 1, "m2/s"};
constexpr Limit kLiftLimit{1e-4, 10, ""};
constexpr Limit kDragLimit{1e-6, 1, ""};
constexpr Limit kAlfaLimit{-90, 90, "deg"};
constexpr Limit kLiftSlopeLimit{0.01, 100, "per rad"};
constexpr int kMaxIterLimit = 200;  // three nested loops: at most 8e6 Newton steps

// Lift and drag coefficients of the rows in use above 0 (the type's
// stations; rear ones for 'D' only).
std::string CoefficientProblem(const Input& in);

// Everything else a design needs: positive operating values, a spinner
// inside the blade, sane convergence settings, finite numbers, a usable
// airfoil for XFOIL drag.
std::string CaseProblem(const Input& in);

// Both, in that order.
std::string DesignProblem(const Input& in);
