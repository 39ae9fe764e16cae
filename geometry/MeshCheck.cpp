#include "geometry/MeshCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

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

using Tris = std::vector<std::array<int, 3>>;

// +1 for a polygon that runs counter-clockwise, -1 for clockwise.
double WayRound(const std::vector<Point2>& flat) {
  double area = 0;
  for (size_t i = 0; i < flat.size(); ++i) area += Area2({0, 0}, flat[i], flat[(i + 1) % flat.size()]);
  return area >= 0 ? 1 : -1;
}

// Ear clipping of a simple polygon; triangles (indices) run its way round.
Tris EarClip(const std::vector<Point2>& flat, double way) {
  const size_t n = flat.size();
  Tris out;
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

uint64_t EdgeKey(int a, int b) { return uint64_t(uint32_t(std::min(a, b))) << 32 | uint32_t(std::max(a, b)); }

// The triangles beside each edge (an edge of the outline has one).
std::unordered_map<uint64_t, std::vector<size_t>> Beside(const Tris& tris) {
  std::unordered_map<uint64_t, std::vector<size_t>> beside;
  beside.reserve(2 * tris.size());
  for (size_t t = 0; t < tris.size(); ++t)
    for (size_t k = 0; k < 3; ++k) beside[EdgeKey(tris[t][k], tris[t][(k + 1) % 3])].push_back(t);
  return beside;
}

// The corner of t that is not on edge a-b.
int Opposite(const std::array<int, 3>& t, int a, int b) {
  for (int v : t)
    if (v != a && v != b) return v;
  return t[0];
}

// Flips inner edges until every triangle's circumcircle is empty of its
// neighbours' far corners (Delaunay within the outline): ear clipping leaves
// slivers across the whole section, which would need countless splits.
void DelaunayFlips(const std::vector<Point2>& flat, Tris& tris, double way) {
  auto beside = Beside(tris);
  std::vector<uint64_t> todo;
  for (const auto& [e, ts] : beside)
    if (ts.size() == 2) todo.push_back(e);
  auto at = [&](int i) { return flat[size_t(i)]; };
  for (size_t steps = 0; !todo.empty() && steps < 64 * tris.size() + 1024; ++steps) {
    const uint64_t e = todo.back();
    todo.pop_back();
    const auto found = beside.find(e);
    if (found == beside.end() || found->second.size() != 2) continue;
    const size_t t0 = found->second[0], t1 = found->second[1];
    // t0 runs a to b, t1 b to a; c and d are their far corners.
    int a = int(e >> 32), b = int(e & 0xffffffffu);
    const std::array<int, 3>& first = tris[t0];
    for (size_t k = 0; k < 3; ++k)
      if (first[k] == b && first[(k + 1) % 3] == a) std::swap(a, b);
    const int c = Opposite(tris[t0], a, b), d = Opposite(tris[t1], a, b);
    const Point2 pa = at(a), pb = at(b), pc = at(c), pd = at(d);
    // The circle test on coordinates relative to d, scaled by the quad's size.
    const double ax = pa.x - pd.x, ay = pa.y - pd.y, bx = pb.x - pd.x, by = pb.y - pd.y;
    const double cx = pc.x - pd.x, cy = pc.y - pd.y;
    const double incircle = (ax * ax + ay * ay) * (bx * cy - by * cx) - (bx * bx + by * by) * (ax * cy - ay * cx) +
                            (cx * cx + cy * cy) * (ax * by - ay * bx);
    const double size = std::max({ax * ax + ay * ay, bx * bx + by * by, cx * cx + cy * cy});
    if (!(way * incircle > 1e-9 * size * size)) continue;
    // Only a convex quad can take the other diagonal, and not one whose
    // corner lies (within rounding) on it: that would make a flat triangle.
    if (!(way * Area2(pa, pd, pc) > 1e-9 * size && way * Area2(pd, pb, pc) > 1e-9 * size)) continue;
    tris[t0] = {a, d, c};
    tris[t1] = {d, b, c};
    beside.erase(e);
    auto move = [&](int p, int q, size_t from, size_t to) {
      for (size_t& t : beside[EdgeKey(p, q)])
        if (t == from) t = to;
    };
    move(a, d, t1, t0);
    move(b, c, t0, t1);
    beside[EdgeKey(c, d)] = {t0, t1};
    for (uint64_t next : {EdgeKey(a, d), EdgeKey(d, b), EdgeKey(b, c), EdgeKey(c, a)}) todo.push_back(next);
  }
}

// Splits every edge inside the polygon that runs further than most round
// the axis (flat y) at its middle, the two triangles beside it with it,
// until none does; the polygon's own edges stay whole. (Along the axis the
// cylinder is straight: a long edge there strays from it nowhere.)
void SplitLongEdges(std::vector<Point2>& flat, Tris& tris, double most, double way) {
  for (int pass = 0; pass < 64; ++pass) {
    const auto beside = Beside(tris);
    std::vector<std::pair<double, uint64_t>> long_;
    for (const auto& [e, ts] : beside) {
      if (ts.size() != 2) continue;
      const Point2 &a = flat[e >> 32], &b = flat[e & 0xffffffffu];
      const double round = std::fabs(a.y - b.y), length2 = (a.x - b.x) * (a.x - b.x) + round * round;
      // An edge beside a flat triangle (three points of the outline in a
      // line) stays: its middle would be a point on another edge.
      auto flat_ = [&](size_t t) {
        const auto& v = tris[t];
        return !(way * Area2(flat[size_t(v[0])], flat[size_t(v[1])], flat[size_t(v[2])]) > 1e-9 * length2);
      };
      if (round > most && !flat_(ts[0]) && !flat_(ts[1])) long_.push_back({round, e});
    }
    if (long_.empty()) return;
    // The longest first; a triangle split in this pass waits for the next.
    std::sort(long_.rbegin(), long_.rend());
    std::vector<bool> touched(tris.size(), false);
    for (const auto& [d, e] : long_) {
      const std::vector<size_t>& ts = beside.at(e);
      if (touched[ts[0]] || touched[ts[1]]) continue;
      const int lo = int(e >> 32), hi = int(e & 0xffffffffu);
      const int m = int(flat.size());
      flat.push_back(
          {0.5 * (flat[size_t(lo)].x + flat[size_t(hi)].x), 0.5 * (flat[size_t(lo)].y + flat[size_t(hi)].y)});
      for (size_t t : ts) {
        touched[t] = true;
        const std::array<int, 3> tri = tris[t];
        for (size_t k = 0; k < 3; ++k) {
          const int a = tri[k], b = tri[(k + 1) % 3];
          if (EdgeKey(a, b) != e) continue;
          const int c = tri[(k + 2) % 3];
          tris[t] = {a, m, c};
          tris.push_back({m, b, c});
          touched.push_back(true);
          break;
        }
      }
    }
    DelaunayFlips(flat, tris, way);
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
  const double way = WayRound(flat);
  Tris tris = EarClip(flat, way);
  DelaunayFlips(flat, tris, way);
  // A flat triangle between points of the cylinder strays from it by about
  // the square of its width round the axis over 8 r.
  if (onCylinder && tolerance > 0) SplitLongEdges(flat, tris, std::sqrt(8 * r * tolerance), way);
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
