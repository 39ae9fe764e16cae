// XFOIL cl sweeps at given sections, for the analysis of a blade: one sweep
// per section at its Reynolds and Mach numbers over the case's CL_Min to
// CL_Max (at least 0.2 wide), in steps of 0.05, run `jobs` at a time; sweeps
// the cache holds run no XFOIL.
#pragma once
#include <string>
#include <vector>

#include "io/Input.h"
#include "solver/Polar.h"
#include "solver/SectionDrag.h"
#include "xfoil/Batch.h"

// One polar per section, in their order. Sections whose sweep gave nothing,
// or whose Re lies below 10^4 (no sweep is run), get an empty polar and are
// named in note. False when XFOIL cannot be used at all (why in note).
// stats, when given, counts the runs; wait is called while they run.
bool RunSweeps(const Input& in, const std::vector<SectionQuery>& sections, int jobs, XfoilCache* cache,
               std::vector<Polar>& polars, std::string& note, XfoilStats* stats = nullptr,
               const WaitHook& wait = nullptr);
