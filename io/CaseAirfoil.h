// The case's airfoil as the drag runs and the blade's sections take it: a
// NACA designation or an airfoil file.
#pragma once
#include <string>

#include "io/Input.h"

// Whether code is a NACA designation of 4 or 5 digits.
bool NacaDigits(const std::string& code);

// The digits of a NACA designation as users write it ("NACA 2412",
// "naca-2412", " 2412 "); any other text as it is, trimmed.
std::string NacaCode(const std::string& text);

// Makes airfoil (a NACA designation as users write it, or an airfoil file)
// the case's.
void SetAirfoil(const std::string& airfoil, Input& in);

// The file of the case's airfoil (not a NACA one): the file named, or where
// no such file is, the library airfoil of that name.
std::string AirfoilPath(const Input& in);

// An airfoil as a file written elsewhere names it: a NACA designation or a
// library name as it is, a file by its absolute path.
std::string AirfoilForAnotherFolder(const std::string& airfoil);

// The case's airfoil as the user reads it: "NACA 4412" or the file's path.
std::string AirfoilName(const Input& in);

// Why the case's airfoil can't be used ("" when it can): only a NACA
// section of the 4-digit series or of the 5-digit series with the mean
// lines XFOIL knows (210 to 250, reflexed 221 to 251), 1 to 40 % thick, or
// an existing, readable airfoil file (or library airfoil) whose path has no
// line break and that holds at least kLeastAirfoilPoints points, is taken.
// A name that is none of these is told the nearest library names.
std::string AirfoilProblem(const Input& in);

// Fewer points than this describe no airfoil shape.
constexpr int kLeastAirfoilPoints = 10;
