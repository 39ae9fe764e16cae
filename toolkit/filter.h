// Smoothing a series with a moving average weighted by a raised-cosine
// window; near the ends the weights that remain are renormalised.
#pragma once
#include <fstream>
#include <vector>

class FILTER {
 public:
  int nData;
  int Width;
  std::vector<double> Weight;
  std::vector<double> Result;

  // A width below 1 or an amp of 0 gives the single weight 1 (no smoothing).
  FILTER(int nData, int width, double amp);

  bool Filter(double* data, bool copyBack);
  bool FilterRange(int start, double* data, bool copyBack);
  void Print(std::ofstream& f);
};
