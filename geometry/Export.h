// Exporting the designed blades to one file whose type its extension
// chooses: .step or .stp (solids), .stl (mesh), .csv (section table); in mm,
// all blades, with the default sections.
#pragma once
#include <string>

#include "io/Input.h"
#include "solver/Propeller.h"

bool ExportBlades(const Input& in, const Propeller& prop, const std::string& path, std::string& why);
