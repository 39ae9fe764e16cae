#include "study/StudyPlot.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "base/Gnuplot.h"
#include "base/TempFile.h"
#include "base/textfile.h"

namespace {

// The fields of a CSV row (quoted fields may hold commas).
std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> f(1);
  bool quoted = false;
  for (size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (quoted && c == '"' && i + 1 < row.size() && row[i + 1] == '"')
      f.back() += c, ++i;
    else if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      f.emplace_back();
    else
      f.back() += c;
  }
  return f;
}

bool Usable(const std::vector<std::string>& f) {
  return f.size() == 12 && (f[11] == "ok" || f[11] == "problems") && !f[7].empty();
}

double Number(const std::string& s) {
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace

bool BestDesign(const StudySpec&, const std::vector<std::string>& rows, StudyBest& best) {
  bool found = false;
  for (const std::string& row : rows) {
    const auto f = Fields(row);
    if (!Usable(f) || (found && !(Number(f[7]) > best.eta))) continue;
    best = {f[0], Number(f[1]), Number(f[2]), Number(f[7])};
    found = true;
  }
  return found;
}

bool PlotStudyMap(const StudySpec& study, const std::vector<std::string>& rows, const std::string& path,
                  std::string& error, int width, int height) {
  // One data block a type: "D n eta" over the grid at the first V, a blank
  // line after each D, NaN where a design failed.
  std::string data;
  const size_t nD = study.D.Count(), nn = study.n.Count(), nV = study.V.Count();
  for (size_t t = 0; t < study.types.size(); ++t) {
    for (size_t d = 0; d < nD; ++d) {
      for (size_t k = 0; k < nn; ++k) {
        const size_t i = ((t * nD + d) * nn + k) * nV;
        const auto f = i < rows.size() ? Fields(rows[i]) : std::vector<std::string>();
        char line[96];
        std::snprintf(line, sizeof line, "%.9g %.9g %s\n", study.D.At(d), study.n.At(k),
                      Usable(f) ? f[7].c_str() : "NaN");
        data += line;
      }
      data += '\n';
    }
    data += "\n";
  }
  const std::string name = MakeTempFile("tirrovel-map");
  if (name.empty() || !SaveTextFile(name, data)) {
    error = "can't write a temporary file for the map's data in " + TempDir();
    if (!name.empty()) std::remove(name.c_str());
    return false;
  }

  const size_t panels = study.types.size();
  if (width <= 0) width = int(420 * panels + 80);
  if (height <= 0) height = 440;
  std::string s = GnuplotOutput(path, width, height);
  s += "set multiplot layout 1," + std::to_string(panels) + " title 'Efficiency over diameter and rotational speed'\n";
  s += "set xlabel 'D [m]'\nset ylabel 'n [1/s]'\n";
  s += "set view map\nset pm3d map\nset palette rgbformulae 33,13,10\nset datafile missing 'NaN'\n";
  // One colour scale for every panel, so that the types compare.
  double low = 1, high = 0;
  for (const std::string& row : rows) {
    const auto f = Fields(row);
    if (!Usable(f)) continue;
    low = std::min(low, Number(f[7]));
    high = std::max(high, Number(f[7]));
  }
  if (low < high) s += "set cbrange [" + std::to_string(low) + ":" + std::to_string(high) + "]\n";
  StudyBest best;
  const bool any = BestDesign(study, rows, best);
  for (size_t t = 0; t < panels; ++t) {
    s += "set title '" + study.types[t] + "'\nunset label\n";
    std::string marker;
    if (any && best.type == study.types[t]) {
      char m[200];
      std::snprintf(m, sizeof m, "set label 1 'best %.3f' at %.9g,%.9g,%.9g right offset -1,1 front\n", best.eta,
                    best.D, best.n, high);
      s += m;
      marker = ", '-' using 1:2:3 with points pt 7 ps 1.5 lc rgb 'black' notitle";
    }
    s += "splot " + GnuplotString(name) + " index " + std::to_string(t) + " using 1:2:3 with pm3d notitle" + marker +
         "\n";
    if (!marker.empty()) {
      char point[96];
      std::snprintf(point, sizeof point, "%.9g %.9g %.9g\ne\n", best.D, best.n, best.eta);
      s += point;
    }
  }
  s += "unset multiplot\n";
  const bool drawn = RunGnuplot(s, "the map", error);
  std::remove(name.c_str());
  return drawn;
}
