// tirrovel-cli analyse: the performance curves of a designed blade.
#pragma once
#include "cli/Options.h"

int AnalyseCommand(const CliOptions& options);
