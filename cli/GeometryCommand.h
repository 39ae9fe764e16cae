// tirrovel-cli geometry: the designed blades for manufacture.
#pragma once
#include "cli/Options.h"

int GeometryCommand(const CliOptions& options);
