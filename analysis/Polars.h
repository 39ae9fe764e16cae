// XFOIL polars for the analysis: one cl sweep per station and rotor at the
// station's design Reynolds and Mach numbers, run `jobs` at a time; sweeps
// the cache holds run no XFOIL.
#pragma once
#include <string>

#include "analysis/Analysis.h"
#include "analysis/Blade.h"
#include "io/Input.h"
#include "xfoil/Cache.h"

// The sweep covers CL_Min to CL_Max in steps of 0.05 (at least 0.2 wide).
// Fills model.polars; stations whose sweep gave nothing, or whose Re lies
// below 10^4 (no sweep is run), stay empty (the analysis takes the
// analytical model there) and are named in note.
// False when XFOIL cannot be used at all (why in note).
bool RunStationPolars(const Input& in, const Blade& blade, int jobs, XfoilCache* cache, SectionModel& model,
                      std::string& note);
