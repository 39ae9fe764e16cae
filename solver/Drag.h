// The analytical profile drag model of a blade section.
#pragma once
#include "io/Input.h"

// cd = A cl^2 + B cl + C with A, B, C power laws in Re, held within 1e-6 ... 0.1.
double AnalyticalCd(const Input& in, double Re, double cl);
