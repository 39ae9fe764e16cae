// tirrovel-cli study and merge.
#pragma once
#include "cli/Options.h"

int StudyCommand(const CliOptions& options);
int MergeCommand(const CliOptions& options);
