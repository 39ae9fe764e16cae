#include "toolkit/filter.h"

#include <cmath>

#include "base/Constants.h"

FILTER::FILTER(int nData_, int width, double amp) : nData(nData_ > 0 ? nData_ : 0), Width(width) {
  Result.assign(static_cast<size_t>(nData), 0.0);
  if (width < 1 || amp == 0 || !std::isfinite(amp)) {
    // Without a window to speak of, each sample stands for itself.
    Width = 1;
    Weight.assign(1, 1.0);
    return;
  }
  Weight.resize(static_cast<size_t>(width));
  double sum = 0;
  for (int k = 0; k < width; ++k) {
    Weight[k] = amp * 0.5 * (1 - std::cos((k + 1) * 2 * kPi / (width + 1)));
    sum += Weight[k];
  }
  for (double& w : Weight) w /= sum;
}

bool FILTER::Filter(double* data, bool copyBack) {
  if (Width > nData) return false;
  const int h = static_cast<int>(Width * 0.5);
  for (int i = 0; i < nData; ++i) {
    double sum = 0, miss = 0;
    for (int k = 0; k < Width; ++k) {
      const int j = i - h + k;
      if (j >= 0 && j < nData)
        sum += Weight[k] * data[j];
      else
        miss += Weight[k];
    }
    Result[i] = miss > 0 ? sum / (1 - miss) : sum;
  }
  if (copyBack)
    for (int i = 0; i < nData; ++i) data[i] = Result[i];
  return true;
}

bool FILTER::FilterRange(int start, double* data, bool copyBack) {
  if (Width > nData) return false;
  std::vector<double> range(data + start, data + start + nData);
  Filter(range.data(), copyBack);
  if (copyBack)
    for (int i = 0; i < nData; ++i) data[start + i] = range[i];
  return true;
}

void FILTER::Print(std::ofstream& f) {
  for (int i = 0; i < nData; ++i) f << i << '\t' << Result[i] << std::endl;
}
