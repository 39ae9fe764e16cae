#include "report/Report.h"

#include <gtest/gtest.h>

#include <memory>

#include "io/DataFile.h"
#include "io/PropType.h"
#include "solver/Compute.h"
#include "testing.h"

namespace {

std::string ReportOf(Input in) {
  auto prop = std::make_unique<Propeller>();
  Param params[kParams];
  CapturedNotices quiet;
  ComputeDesign(in, *prop, params);
  std::string text;
  Output(in, params, text, *prop);
  return text;
}

int CountLinesStartingWith(const std::string& text, const std::string& start) {
  int count = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (text.compare(pos, start.size(), start) == 0) ++count;
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return count;
}

}  // namespace

TEST(Report, WorkedCaseMatchesTheGoldenFile) {
  EXPECT_EQ(ReportOf(DefaultInput()), ReadFile(TIRROVEL_TEST_DATA "/worked_case_report.txt"));
}

TEST(Report, ContraRotatingCaseMatchesTheGoldenFile) {
  Input in = DefaultInput();
  ASSERT_TRUE(ReadInputData(TIRROVEL_TEST_DATA "/d12_case.dat", in));
  SetFileName(in, "d12_case.dat");
  std::string golden = ReadFile(TIRROVEL_TEST_DATA "/d12_report.txt");
  golden.replace(0, golden.find('\n'), "Input:\td12_case.dat");
  const std::string report = ReportOf(in);
  EXPECT_EQ(report, golden);
  EXPECT_NE(report.find("\nD12\n\n"), std::string::npos);
  EXPECT_NE(report.find("\n0.10\t0.00\t0.200\t0.005\t0.00\t0.200\t0.005\t\n"), std::string::npos);
}

TEST(Report, HeaderFollowsTheCase) {
  Input in = DefaultInput();
  EXPECT_EQ(ReportOf(in).substr(0, 19), "Input:\t\n\nT = 100.00");
  in.PflyGiven = true;
  in.TreqPfly = 10000;
  SetFileName(in, "my case.dat");
  const std::string r = ReportOf(in);
  EXPECT_EQ(r.substr(0, 35), "Input:\tmy case.dat\n\nP = 10000.00 W\n");
}

TEST(Report, SevenStationTypesHaveSevenRowsPerTable) {
  Input in = DefaultInput();
  in.PropType = 'S';
  in.Blades = 6;
  in.nSec = 7;
  const std::string r = ReportOf(in);
  EXPECT_EQ(CountLinesStartingWith(r, "0."), 3 * 7);
  EXPECT_EQ(CountLinesStartingWith(r, "0.95\t"), 3);
  EXPECT_NE(r.find("\t  -\t  -\t  -\n"), std::string::npos);
  EXPECT_NE(r.find("\t  - \t"), std::string::npos);
}

TEST(Report, HugeValuesAreNeverCut) {
  Input in = DefaultInput();
  auto prop = std::make_unique<Propeller>();
  Param params[kParams];
  CapturedNotices quiet;
  ComputeDesign(in, *prop, params);
  for (int i = 0; i < in.nSec; ++i) {
    PropSec& s = prop->Sec[i];
    s.tanfiF = s.sigclF = s.cF = s.r = s.Vx = s.ReF = s.betaF = s.fiF = 3e38f;
  }
  prop->T_F = 3e38f;
  std::string text;
  Output(in, params, text, *prop);
  EXPECT_GT(text.size(), 5000u);
  EXPECT_EQ(text.substr(text.size() - 16), "\nni=\t0.842\t\t[-]\n");
}
