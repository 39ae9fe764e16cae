// What "Compute" does between the form and the report, without any window.
#pragma once
#include <string>

#include "io/Input.h"
#include "solver/Propeller.h"

// The station whose tip-loss factor enters kappa: the first of stations
// 0 ... nSec-2 whose params xref lies outside Dspin, else the last.
int ReferenceStation(const Input& in, const Param* params);

// The Mach number of the blade tip's helical speed, at flight speed V [m/s],
// rotational speed n [1/s] and diameter D [m].
double TipMach(double V, double n, double D, double soundSpeed);

// Prepares the solver and designs a checked case (DesignProblem is empty).
// The problems returned are prop.LastProblems.
// With AutoCd, alfa and cd of the used stations come back in the case.
// Returns the design's problems (ProblemText: the report the user reads).
const Problems& ComputeDesign(Input& in, Propeller& prop, const Param* params);

// The drag model table over the case's Re and cl grid, as its file holds it.
// Non-finite values, an empty or reversed grid, counts above kMaxTableCount
// and tables above kMaxTableCells (about 12 MB of text) are refused with
// error set.
constexpr double kMaxTableCount = 10000;
constexpr double kMaxTableCells = 1e6;
std::string DragTableProblem(const Input& in);
bool DragTableText(const Input& in, std::string& text, std::string& error);
