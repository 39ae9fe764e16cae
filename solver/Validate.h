// Checks of a design case before a design starts. Each returns "" when the
// case passes, otherwise the message for the user.
#pragma once
#include <string>

#include "io/CaseFields.h"
#include "io/Input.h"

// Lift and drag coefficients of the rows in use above 0 (the type's
// stations; rear ones for 'D' only).
std::string CoefficientProblem(const Input& in);

// Everything else a design needs: positive operating values, a spinner
// inside the blade, sane convergence settings, finite numbers, a usable
// airfoil for XFOIL drag.
std::string CaseProblem(const Input& in);

// Both, in that order.
std::string DesignProblem(const Input& in);
