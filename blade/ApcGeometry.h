// APC's geometry files ("10x5E-PERF.PE0"): a head, the airfoil summary
// table (STATION and CHORD in inches, the pitches, SWEEP, THICKNESS RATIO,
// TWIST in degrees, ... one station a row), then RADIUS and BLADES lines
// and the airfoil sections (AIRFOIL1: 0.95, E63 at the start of the
// transition, AIRFOIL2: 3.66, APC12 at its end), APC12 being NACA 4412 as
// the file notes. Read as the blade file they describe.
#pragma once
#include <string>
#include <vector>

// Whether lines are an APC geometry file.
bool IsApcGeometry(const std::vector<std::string>& lines);

// The blade file of an APC geometry file: its diameter and blade count,
// every station's r/R, c/R, TWIST as the blade angle and THICKNESS RATIO
// as t/c, and its airfoils: the second for the blade, the first from the
// root to the middle of the transition between them. note says what was
// made of it; false with why naming the line.
bool ApcBladeText(const std::vector<std::string>& lines, std::string& text, std::string& note, std::string& why);
