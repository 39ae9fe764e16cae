#include <gtest/gtest.h>

#include <sstream>

#include "testing.h"
#include "toolkit/bezier.h"
#include "toolkit/bezierAirfoil.h"
#include "toolkit/filter.h"

namespace {
void Point(BEZIER& c, int i, double x, double y) {
  c.P[i][0] = x;
  c.P[i][1] = y;
}
}  // namespace

TEST(Bezier, BinomialsAndPoints) {
  BEZIER c(14, 2);
  EXPECT_EQ(c.Binom[6], 1716);
  EXPECT_EQ(c.Binom[0], 1);
  EXPECT_EQ(c.Binom[13], 1);
  BEZIER cubic(4, 11);
  const double xs[] = {0, 1.0 / 3, 2.0 / 3, 1}, ys[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) Point(cubic, i, xs[i], ys[i]);
  double x, y, z;
  cubic.Vertex(0.5, x, y, z);
  EXPECT_NEAR(y, 0.75, 1e-12);
  EXPECT_NEAR(cubic.tVertex(0, 0.3), 0.3, 1e-9);
  cubic.VertexSeq();
  EXPECT_NEAR(cubic.Vtx[3][0], 0.3, 1e-12);
  EXPECT_NEAR(cubic.Vtx[10][0], 1, 1e-12);
  EXPECT_EQ(cubic.Vtx[0][1], 0);
}

TEST(Bezier, ParameterOfACoordinate) {
  BEZIER line(2, 2);
  Point(line, 1, 2, 0);
  EXPECT_EQ(line.tVertex(0, 0), 0);
  EXPECT_EQ(line.tVertex(0, 2), 1);
  EXPECT_DOUBLE_EQ(line.tVertex(0, 0.5), 0.25);
  testing::internal::CaptureStdout();
  EXPECT_EQ(line.tVertex(0, 3), 999);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "!!!\tmin < X < max\t\t0 < 3 < 2\n");
  // A flat column holds its value everywhere: the curve's start.
  EXPECT_EQ(line.tVertex(1, 0), 0);
}

TEST(Bezier, EmptyCurvesAreHarmless) {
  for (int count : {0, -3}) {
    BEZIER c(count, 3);
    EXPECT_EQ(c.nP, 0);
    double x = 1, y = 1, z = 1;
    c.Vertex(0.5, x, y, z);
    EXPECT_EQ(x, 0);
    c.VertexSeq();
    EXPECT_EQ(c.Vtx[2][0], 0);
    EXPECT_EQ(c.tVertex(0, 0), 0);
    std::ostringstream os;
    c.PrintPoints(os);
    EXPECT_EQ(os.str(), "");
  }
}

TEST(Bezier, PrintsTabSeparated) {
  BEZIER c(2, 1);
  Point(c, 1, 2, 0.5);
  std::ostringstream os;
  c.PrintPoints(os);
  EXPECT_EQ(os.str(), "0\t0\t0\n2\t0.5\t0\n");
}

TEST(BezierAirfoil, CoordinateFile) {
  BEZIERAIRFOIL a;
  a.Init(2, 2);
  a.FixPoints();
  a.MaxTh(0.3, 0.06);
  a.MinTh(0.3, -0.04);
  a.PrintOutVertex("foil.dat", "Test foil");
  EXPECT_EQ(ReadFile("foil.dat"),
            "Test foil\n1.000000    0.000000\n0.300000    0.060000\n0.000000    0.000000\n"
            "0.300000    -0.040000\n1.000000    0.000000\n");
  a.Init(1, 1);
  a.FixPoints();
  a.MinTh(0.3, -0.04);
  a.PrintOutVertex("one.dat", "h");
  EXPECT_EQ(ReadFile("one.dat"), "h\n0.300000    -0.040000\n");
}

TEST(BezierAirfoil, ConvexityPoints) {
  BEZIERAIRFOIL a;
  a.Init(5, 5);
  a.FixPoints();
  a.FrontUpConvexityPoint(0.5, 0.04);
  EXPECT_EQ(a.FrontUp.P[1][0], 0);
  EXPECT_EQ(a.FrontUp.P[1][1], 0.04);
  a.MaxTh(0.3, 0.06);
  a.RearUpConvexityPoint(0.8, 0.03, 0.5, 0.06);
  a.ComputeFrontUpConvexityPoint();
  EXPECT_NEAR(a.FrontUp.P[1][1], 0.06, 1e-12);
  a.MinTh(0.3, -0.04);
  a.RearDownConvexityPoint(0.5, -0.04, 0.8, -0.01);
  EXPECT_NEAR(a.FrontDown.P[1][1], -0.09, 1e-12);  // line through the two rear points
  a.ComputeFrontDownConvexityPoint();              // line through lowest point and rear point 1
  EXPECT_NEAR(a.FrontDown.P[1][1], -0.04, 1e-12);
}

TEST(Filter, HannWindow) {
  FILTER f(5, 3, 2.0);
  ASSERT_EQ(f.Weight.size(), 3u);
  EXPECT_NEAR(f.Weight[0], 0.25, 1e-12);
  EXPECT_NEAR(f.Weight[1], 0.5, 1e-12);
  double data[5] = {0, 0, 4, 0, 0};
  ASSERT_TRUE(f.Filter(data, true));
  const double expected[5] = {0, 1, 2, 1, 0};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(data[i], expected[i], 1e-12);
  double ends[5] = {4, 0, 0, 0, 0};
  f.Filter(ends, false);
  EXPECT_NEAR(f.Result[0], 0.5 * 4 / 0.75, 1e-12);  // the missing weight is made up
  EXPECT_EQ(ends[0], 4);

  for (int width : {1, 4, 5}) {
    FILTER g(6, width, 1.0);
    double flat[6] = {3, 3, 3, 3, 3, 3};
    ASSERT_TRUE(g.Filter(flat, true));
    for (double v : flat) EXPECT_NEAR(v, 3, 1e-12) << width;
  }
}

TEST(Filter, RefusalsAndRanges) {
  FILTER tooWide(3, 5, 1.0);
  double data[7] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_FALSE(tooWide.Filter(data, true));
  EXPECT_EQ(data[0], 1);
  EXPECT_FALSE(tooWide.FilterRange(0, data, true));
  FILTER range(3, 3, 1.0);
  double spike[7] = {9, 9, 0, 4, 0, 9, 9};
  ASSERT_TRUE(range.FilterRange(2, spike, true));
  EXPECT_EQ(spike[1], 9);
  EXPECT_EQ(spike[5], 9);
  EXPECT_NEAR(spike[3], 2, 1e-12);
  EXPECT_NEAR(range.Result[1], 2, 1e-12);
  for (auto [width, amp] : {std::pair{0, 1.0}, std::pair{-2, 1.0}, std::pair{3, 0.0}}) {
    FILTER plain(4, width, amp);
    double series[4] = {1, 5, 2, 8};
    ASSERT_TRUE(plain.Filter(series, true));
    EXPECT_EQ(series[1], 5) << width << " " << amp;
  }
}

TEST(Filter, PrintsIndexAndValue) {
  FILTER f(2, 1, 1.0);
  double data[2] = {1.5, 2};
  f.Filter(data, false);
  {
    std::ofstream out("filter.txt");
    f.Print(out);
  }
  EXPECT_EQ(ReadFile("filter.txt"), "0\t1.5\n1\t2\n");
}
