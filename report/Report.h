// The text report of a design: inputs, per-station tables and the summary.
#pragma once
#include <string>

#include "io/Input.h"
#include "solver/Propeller.h"

// Writes the report of the case and the solver's design into print
// (replacing its text). prop must hold a design of the case's stations.
void Output(Input in, Param* params, std::string& print, Propeller& prop);
