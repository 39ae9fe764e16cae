// Whether a finished design is a result at all.
#pragma once
#include <string>

#include "io/Input.h"

class Propeller;

// "" when the design's numbers are finite, its efficiency lies in (0, 1]
// and its thrust and power are positive; otherwise what went wrong and the
// inputs that most likely lie outside the method's range.
std::string ResultProblem(const Input& in, const Propeller& prop);
