#pragma once

// n points on [0, L], a blend (weight w) of even spacing and a cosine law:
// mode 0 dense near 0, mode 2 dense near L, any other mode dense at both ends.
// With n = 1 the single point is 0; n < 1 writes nothing.
void Discretization(int n, int mode, double w, double L, double* out);
