#include "analysis/AirfoilPolars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "base/Constants.h"
#include "base/textfile.h"
#include "xfoil/Batch.h"
#include "xfoil/FoilCommand.h"
#include "xfoil/Xfoil.h"

namespace {

// A point of a polar in increasing angle [deg]; a second point at the same
// angle is dropped.
void Add(AirfoilPolar& polar, double alphaDeg, double cl, double cd) {
  const double alpha = alphaDeg * kPi / 180;
  if (!polar.alpha.empty() && alpha <= polar.alpha.back()) return;
  polar.alpha.push_back(alpha);
  polar.cl.push_back(cl);
  polar.cd.push_back(cd);
}

}  // namespace

bool ParseXfoilPolar(const std::string& text, AirfoilPolar& polar, std::string& why) {
  polar = AirfoilPolar();
  const size_t at = text.find("Re =");
  if (at == std::string::npos) {
    why = "no \"Re =\" in its head: not a polar file of XFOIL";
    return false;
  }
  // "Re =     0.100 e 6": a mantissa, then an exponent after a spaced e.
  const char* p = text.c_str() + at + 4;
  char* end = nullptr;
  double Re = std::strtod(p, &end);
  while (*end == ' ') ++end;
  if (*end == 'e' || *end == 'E') Re *= std::pow(10.0, std::strtod(end + 1, nullptr));
  if (!(Re > 0)) {
    why = "its Reynolds number can't be read";
    return false;
  }
  polar.Re = Re;
  std::istringstream in(text);
  bool rows = false;
  std::vector<std::array<double, 3>> points;
  for (std::string line; std::getline(in, line);) {
    if (!rows) {
      rows = line.find("------") != std::string::npos;
      continue;
    }
    std::istringstream values(line);
    double a, cl, cd;
    if (values >> a >> cl >> cd && std::isfinite(a) && std::isfinite(cl) && cd > 0) points.push_back({a, cl, cd});
  }
  std::sort(points.begin(), points.end());
  if (points.size() < 3) {
    why = "it holds " + std::to_string(points.size()) + " points: at least 3 are needed";
    return false;
  }
  for (const auto& q : points) Add(polar, q[0], q[1], q[2]);
  return true;
}

AirfoilPolars::AirfoilPolars(std::vector<AirfoilPolar> polars) : polars_(std::move(polars)) {
  std::sort(polars_.begin(), polars_.end(), [](const AirfoilPolar& a, const AirfoilPolar& b) { return a.Re < b.Re; });
}

namespace {

// One polar at alpha: linear between its points; beyond them a flat plate,
// whose lift is sin 2 alpha and whose drag grows to 2 sin^2 alpha.
AirfoilPolars::Section At(const AirfoilPolar& p, double alpha) {
  const auto& a = p.alpha;
  if (alpha < a.front() || alpha > a.back()) {
    const double edge = alpha < a.front() ? p.cd.front() : p.cd.back();
    const double s = std::sin(alpha);
    return {std::sin(2 * alpha), 2 * std::cos(2 * alpha), std::max(edge, 2 * s * s), true};
  }
  const size_t i = std::min(size_t(std::upper_bound(a.begin(), a.end(), alpha) - a.begin()), a.size() - 1);
  const size_t k = i == 0 ? 0 : i - 1;
  const double t = (alpha - a[k]) / (a[k + 1] - a[k]);
  const double dcl = (p.cl[k + 1] - p.cl[k]) / (a[k + 1] - a[k]);
  return {p.cl[k] + t * (p.cl[k + 1] - p.cl[k]), dcl, p.cd[k] + t * (p.cd[k + 1] - p.cd[k]), false};
}

}  // namespace

AirfoilPolars::Section AirfoilPolars::At(double alpha, double Re) const {
  if (polars_.size() == 1 || !(Re > polars_.front().Re)) return ::At(polars_.front(), alpha);
  if (Re >= polars_.back().Re) return ::At(polars_.back(), alpha);
  size_t i = 1;
  while (polars_[i].Re < Re) ++i;
  const double w = std::log(Re / polars_[i - 1].Re) / std::log(polars_[i].Re / polars_[i - 1].Re);
  const Section lo = ::At(polars_[i - 1], alpha), hi = ::At(polars_[i], alpha);
  return {lo.cl + w * (hi.cl - lo.cl), lo.dcl + w * (hi.dcl - lo.dcl), lo.cd + w * (hi.cd - lo.cd),
          w < 0.5 ? lo.stalled : hi.stalled};
}

bool ReadXfoilPolars(const std::string& files, AirfoilPolars& polars, std::string& why) {
  std::vector<AirfoilPolar> read;
  std::istringstream list(files);
  for (std::string file; std::getline(list, file, ',');) {
    std::string text, error;
    AirfoilPolar polar;
    if (!LoadTextFile(file, text, &error, size_t(1) << 22)) {
      why = "can't read the polar file \"" + file + "\": " + error;
      return false;
    }
    if (!ParseXfoilPolar(text, polar, error)) {
      why = "the polar file \"" + file + "\": " + error;
      return false;
    }
    for (const AirfoilPolar& other : read)
      if (other.Re == polar.Re) {
        why = "the polar file \"" + file + "\" has the Reynolds number of another one";
        return false;
      }
    read.push_back(std::move(polar));
  }
  if (read.empty()) {
    why = "no polar file given";
    return false;
  }
  polars = AirfoilPolars(std::move(read));
  return true;
}

bool RunAirfoilPolars(const Input& in, double ReLow, double ReHigh, int n, int jobs, XfoilCache* cache,
                      AirfoilPolars& polars, std::string& why) {
  std::string foil;
  if (!AirfoilCommand(in, foil, why)) return false;
  const std::string content = AirfoilContent(in);
  std::vector<XfoilRequest> requests;
  for (int i = 0; i < n; ++i) {
    const double Re = n > 1 ? ReLow * std::pow(ReHigh / ReLow, double(i) / (n - 1)) : ReLow;
    for (const double to : {1.8, -1.2}) {
      XfoilRequest r;
      r.foil = foil;
      r.airfoilContent = content;
      r.Re = std::round(Re);
      r.cl = 0;
      r.clTo = to;
      r.clStep = to > 0 ? 0.05 : -0.05;
      requests.push_back(r);
    }
  }
  const std::vector<XfoilOutcome> out = RunXfoilPoints(XFOIL(), requests, jobs, cache, -1);
  std::vector<AirfoilPolar> read;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    std::vector<PolarPoint> points(out[i].point.polar);
    points.insert(points.end(), out[i + 1].point.polar.begin(), out[i + 1].point.polar.end());
    std::sort(points.begin(), points.end(), [](const PolarPoint& a, const PolarPoint& b) { return a.alfa < b.alfa; });
    AirfoilPolar polar;
    polar.Re = requests[i].Re;
    for (const PolarPoint& p : points) Add(polar, p.alfa, p.cl, p.cd);
    if (polar.alpha.size() >= 3) read.push_back(std::move(polar));
  }
  if (read.empty()) {
    why = "XFOIL gave no polar of the airfoil at Re " + std::to_string(long(ReLow)) + " to " +
          std::to_string(long(ReHigh));
    return false;
  }
  polars = AirfoilPolars(std::move(read));
  return true;
}
