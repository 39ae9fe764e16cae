#include "geometry/MeshCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "base/Constants.h"

namespace {

Point3 Minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 Cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Twice the signed area of the 2D triangle a, b, c.
double Area2(const Point2& a, const Point2& b, const Point2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Inside(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
  return Area2(a, b, p) >= 0 && Area2(b, c, p) >= 0 && Area2(c, a, p) >= 0;
}

}  // namespace

namespace {

// Ear clipping of a simple polygon; triangles (indices) run its way round.
std::vector<std::array<int, 3>> EarClip(const std::vector<Point2>& flat) {
  const size_t n = flat.size();
  double area = 0;
  for (size_t i = 0; i < n; ++i) area += Area2({0, 0}, flat[i], flat[(i + 1) % n]);
  const double way = area >= 0 ? 1 : -1;
  std::vector<std::array<int, 3>> out;
  std::vector<size_t> left(n);
  for (size_t i = 0; i < n; ++i) left[i] = i;
  size_t guard = 0;
  for (size_t i = 0; left.size() > 3 && guard < 2 * left.size();) {
    const size_t m = left.size();
    const size_t a = left[(i + m - 1) % m], b = left[i % m], c = left[(i + 1) % m];
    bool ear = way * Area2(flat[a], flat[b], flat[c]) > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      const size_t p = left[k];
      if (p == a || p == b || p == c) continue;
      const bool in = way > 0 ? Inside(flat[p], flat[a], flat[b], flat[c]) : Inside(flat[p], flat[a], flat[c], flat[b]);
      if (in) ear = false;
    }
    if (ear) {
      out.push_back({int(a), int(b), int(c)});
      left.erase(left.begin() + long(i % m));
      guard = 0;
    } else {
      i = (i + 1) % m;
      ++guard;
    }
  }
  // A polygon the clipping could not finish (it crosses itself): the rest as
  // a fan, which the mesh check then judges.
  for (size_t k = 1; k + 1 < left.size(); ++k) out.push_back({int(left[0]), int(left[k]), int(left[k + 1])});
  return out;
}

// Splits every edge inside the polygon that is longer than most (in flat
// coordinates) at its middle, the two triangles beside it with it, until
// none is; the polygon's own edges stay whole.
void SplitLongEdges(std::vector<Point2>& flat, std::vector<std::array<int, 3>>& tris, double most) {
  for (int pass = 0; pass < 64; ++pass) {
    std::map<std::pair<int, int>, std::vector<size_t>> beside;
    for (size_t t = 0; t < tris.size(); ++t)
      for (int k = 0; k < 3; ++k) {
        const int a = tris[t][size_t(k)], b = tris[t][size_t((k + 1) % 3)];
        beside[{std::min(a, b), std::max(a, b)}].push_back(t);
      }
    std::vector<std::pair<double, std::pair<int, int>>> long_;
    for (const auto& [e, ts] : beside) {
      if (ts.size() != 2) continue;
      const Point2 &a = flat[size_t(e.first)], &b = flat[size_t(e.second)];
      const double d = std::hypot(a.x - b.x, a.y - b.y);
      if (d > most) long_.push_back({d, e});
    }
    if (long_.empty()) return;
    // The longest first; a triangle split in this pass waits for the next.
    std::sort(long_.rbegin(), long_.rend());
    std::vector<bool> touched(tris.size(), false);
    for (const auto& [d, edge] : long_) {
      const std::vector<size_t>& ts = beside[edge];
      if (touched[ts[0]] || touched[ts[1]]) continue;
      const int m = int(flat.size());
      flat.push_back({0.5 * (flat[size_t(edge.first)].x + flat[size_t(edge.second)].x),
                      0.5 * (flat[size_t(edge.first)].y + flat[size_t(edge.second)].y)});
      for (size_t t : ts) {
        touched[t] = true;
        const std::array<int, 3> tri = tris[t];
        for (int k = 0; k < 3; ++k) {
          const int a = tri[size_t(k)], b = tri[size_t((k + 1) % 3)];
          if (std::min(a, b) != edge.first || std::max(a, b) != edge.second) continue;
          const int c = tri[size_t((k + 2) % 3)];
          tris[t] = {a, m, c};
          tris.push_back({m, b, c});
          touched.push_back(true);
          break;
        }
      }
    }
  }
}

}  // namespace

double CylinderRadius(const std::vector<Point3>& points) {
  if (points.empty()) return 0;
  double r = 0;
  for (const Point3& p : points) r += std::hypot(p.y, p.z) / double(points.size());
  for (const Point3& p : points)
    if (!(std::fabs(std::hypot(p.y, p.z) - r) <= 1e-3 * r)) return 0;
  return r;
}

void CapPolygon(const std::vector<Point3>& ring, double tolerance, std::vector<Triangle>& out) {
  const size_t n = ring.size();
  if (n < 3) return;
  // A ring on a cylinder about the axis (a wrapped section) is unrolled
  // into the plane, its cap made there and rolled back onto the cylinder;
  // any other ring is capped in the plane it spans.
  const double r = CylinderRadius(ring);
  const bool onCylinder = r > 0;
  std::vector<Point2> flat(n);
  Point3 e1{1, 0, 0}, e2{0, 1, 0}, origin = ring[0];
  if (onCylinder) {
    double last = std::atan2(ring[0].z, ring[0].y);
    for (size_t i = 0; i < n; ++i) {
      double angle = std::atan2(ring[i].z, ring[i].y);
      while (angle - last > kPi) angle -= 2 * kPi;
      while (last - angle > kPi) angle += 2 * kPi;
      last = angle;
      flat[i] = {ring[i].x, r * angle};
    }
  } else {
    Point3 normal{0, 0, 0};  // Newell's
    for (size_t i = 0; i < n; ++i) {
      const Point3 &a = ring[i], &b = ring[(i + 1) % n];
      normal = {normal.x + (a.y - b.y) * (a.z + b.z), normal.y + (a.z - b.z) * (a.x + b.x),
                normal.z + (a.x - b.x) * (a.y + b.y)};
    }
    const Point3 helper = std::fabs(normal.x) < std::fabs(normal.y) ? Point3{1, 0, 0} : Point3{0, 1, 0};
    e1 = Cross(helper, normal);
    e2 = Cross(normal, e1);
    const double l1 = std::sqrt(Dot(e1, e1)), l2 = std::sqrt(Dot(e2, e2));
    e1 = {e1.x / l1, e1.y / l1, e1.z / l1};
    e2 = {e2.x / l2, e2.y / l2, e2.z / l2};
    for (size_t i = 0; i < n; ++i) flat[i] = {Dot(Minus(ring[i], origin), e1), Dot(Minus(ring[i], origin), e2)};
  }
  std::vector<std::array<int, 3>> tris = EarClip(flat);
  // A flat triangle between points of the cylinder strays from it by about
  // its edge squared over 8 r.
  if (onCylinder && tolerance > 0) SplitLongEdges(flat, tris, std::sqrt(8 * r * tolerance));
  std::vector<Point3> points(ring);
  for (size_t k = n; k < flat.size(); ++k) {
    const Point2& f = flat[k];
    points.push_back(onCylinder ? Point3{f.x, r * std::cos(f.y / r), r * std::sin(f.y / r)}
                                : Point3{origin.x + f.x * e1.x + f.y * e2.x, origin.y + f.x * e1.y + f.y * e2.y,
                                         origin.z + f.x * e1.z + f.y * e2.z});
  }
  for (const auto& t : tris) out.push_back({{points[size_t(t[0])], points[size_t(t[1])], points[size_t(t[2])]}});
}

double MeshVolume(const std::vector<Triangle>& triangles) {
  double volume = 0;
  for (const Triangle& t : triangles) volume += Dot(t.v[0], Cross(t.v[1], t.v[2]));
  return volume / 6;
}

std::string MeshFault(const std::vector<Triangle>& triangles) {
  // Vertices as the file holds them: equal floats are one vertex.
  struct Corner {
    std::array<float, 3> at;
    uint32_t index;  // triangle * 3 + corner
  };
  std::vector<Corner> corners;
  corners.reserve(3 * triangles.size());
  for (size_t t = 0; t < triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      const Point3& p = triangles[t].v[k];
      corners.push_back({{float(p.x), float(p.y), float(p.z)}, uint32_t(3 * t + size_t(k))});
    }
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.at < b.at; });
  std::vector<uint32_t> id(corners.size());
  uint32_t next = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    if (i > 0 && corners[i].at != corners[i - 1].at) ++next;
    id[corners[i].index] = next;
  }
  // Each edge as (lower, higher vertex, way round): a sound mesh has every
  // edge twice, once each way. (A triangle there twice uses its edges too
  // often, so it is caught here as well.)
  std::vector<uint64_t> edges;
  edges.reserve(corners.size());
  size_t degenerate = 0;
  for (size_t t = 0; t < triangles.size(); ++t) {
    const uint32_t v[3] = {id[3 * t], id[3 * t + 1], id[3 * t + 2]};
    Point3 f[3];  // as the file holds them
    for (int k = 0; k < 3; ++k) {
      const Point3& p = triangles[t].v[k];
      f[k] = {double(float(p.x)), double(float(p.y)), double(float(p.z))};
    }
    const Point3 n = Cross(Minus(f[1], f[0]), Minus(f[2], f[0]));
    if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0] || !(Dot(n, n) > 0)) ++degenerate;
    for (int k = 0; k < 3; ++k) {
      const uint64_t a = v[k], b = v[(k + 1) % 3];
      edges.push_back((std::min(a, b) << 32 | std::max(a, b)) << 1 | (a < b ? 1 : 0));
    }
  }
  std::sort(edges.begin(), edges.end());
  size_t open = 0;
  for (size_t i = 0; i < edges.size();) {
    size_t j = i;
    while (j < edges.size() && edges[j] >> 1 == edges[i] >> 1) ++j;
    if (j - i != 2 || edges[i] == edges[i + 1]) ++open;
    i = j;
  }
  char text[200];
  if (open > 0) {
    std::snprintf(text, sizeof text, "%zu edges are not shared by exactly two triangles once each way", open);
    return text;
  }
  if (degenerate > 0) {
    std::snprintf(text, sizeof text, "%zu triangles are degenerate", degenerate);
    return text;
  }
  return "";
}

std::string VolumeFault(const std::vector<Triangle>& triangles, double solidVolume) {
  const double volume = MeshVolume(triangles);
  if (std::fabs(volume - solidVolume) <= 0.005 * std::fabs(solidVolume)) return "";
  char text[200];
  std::snprintf(text, sizeof text, "it encloses %.6g instead of the solid's %.6g", volume, solidVolume);
  return text;
}

std::string MeshProblem(const std::vector<Triangle>& triangles, double solidVolume) {
  const std::string fault = MeshFault(triangles);
  return fault.empty() ? VolumeFault(triangles, solidVolume) : fault;
}
