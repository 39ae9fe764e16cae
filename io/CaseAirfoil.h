// The case's airfoil as the drag runs and the blade's sections take it: a
// NACA designation or an airfoil file.
#pragma once
#include <string>

#include "io/Input.h"

// Whether code is a NACA designation of 4 or 5 digits.
bool NacaDigits(const std::string& code);

// Why the case's airfoil can't be used ("" when it can): only a NACA
// designation of 4 or 5 digits, or an existing, readable airfoil file whose
// path has no line break, is taken.
std::string AirfoilProblem(const Input& in);
