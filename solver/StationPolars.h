// Drag from one polar per station and rotor, as the analysis of a blade
// takes it: at a section between two stations, linear in r/R between the
// two stations' polars, each read by the one polar rule.
#pragma once
#include <vector>

#include "solver/Polar.h"
#include "solver/SectionDrag.h"

class StationPolarDrag : public SectionDrag {
 public:
  // x[rotor][station]: the stations' r/R; polars[rotor][station]: their
  // polars (empty: none).
  StationPolarDrag(std::vector<std::vector<double>> x, std::vector<std::vector<Polar>> polars);
  // The query's station is the one inboard of the section (the last but one
  // at the tip).
  bool Drag(const SectionQuery& query, double& cd, double& alfa, DragMiss& miss) override;
  const std::vector<std::vector<Polar>>& Polars() const { return polars_; }

 private:
  std::vector<std::vector<double>> x_;
  std::vector<std::vector<Polar>> polars_;
};
