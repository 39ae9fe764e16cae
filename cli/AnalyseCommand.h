// tirrovel-cli analyse: the performance curves of a designed blade.
#pragma once
#include "cli/Options.h"

int AnalyseCommand(const CliOptions& options);

// A propeller from a file (--blade) at the options' operating points: its
// curves, or for noise its tones at the first point.
struct CurveAxis;
int AnalyseBlade(const CliOptions& options, const CurveAxis& axis);
