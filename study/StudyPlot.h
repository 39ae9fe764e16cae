// The efficiency map of a study over D and n, a panel per type, with the
// best design marked, drawn by gnuplot.
#pragma once
#include <string>
#include <vector>

#include "study/Study.h"

// The best design: the highest efficiency among the rows with status ok or
// problems; false when there is none.
struct StudyBest {
  std::string type;
  double D = 0, n = 0, eta = 0;
};
bool BestDesign(const StudySpec& study, const std::vector<std::string>& rows, StudyBest& best);

// Draws the map into `path` (svg, or png for ".png"), width by height pixels
// (0: 420 a panel by 440); false with error set when gnuplot fails. The V of
// the map is the grid's first.
bool PlotStudyMap(const StudySpec& study, const std::vector<std::string>& rows, const std::string& path,
                  std::string& error, int width = 0, int height = 0);
