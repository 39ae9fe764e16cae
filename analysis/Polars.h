// XFOIL polars for the analysis of a blade: one cl sweep per station and
// rotor at the station's design Reynolds and Mach numbers, run `jobs` at a
// time; sweeps the cache holds run no XFOIL.
#pragma once
#include <string>

#include "analysis/Analysis.h"
#include "blade/Blade.h"
#include "io/Input.h"
#include "xfoil/Batch.h"

// Makes model's drag source from the sweeps. Stations whose sweep gave
// nothing, or whose Re lies below 10^4 (no sweep is run), have no polar (the
// analysis takes the analytical model there) and are named in note. False
// when XFOIL cannot be used at all (why in note). stats, when given, counts
// the runs; wait is called while they run.
bool RunStationPolars(const Input& in, const Blade& blade, int jobs, XfoilCache* cache, SectionModel& model,
                      std::string& note, XfoilStats* stats = nullptr, const WaitHook& wait = nullptr);
