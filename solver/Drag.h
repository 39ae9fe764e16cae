// Profile drag of a blade section: the analytical model and the XFOIL run.
#pragma once
#include <string>

#include "io/Input.h"

// cd = A cl^2 + B cl + C with A, B, C power laws in Re, held within 1e-6 ... 0.1.
double AnalyticalCd(const Input& in, double Re, double cl);

// The XFOIL command that loads the case's airfoil. Only a NACA designation of
// 4 or 5 digits or an existing, readable airfoil file whose path has no line
// break reaches XFOIL; otherwise the result is false and why says so.
bool AirfoilCommand(const Input& in, std::string& command, std::string& why);

// A new design tries XFOIL again even if it failed to run in the last one.
void StartXfoilDesign();
