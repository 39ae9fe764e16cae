// Accepted cases end in a sound result or in a design that says it is
// doubtful; they never hand out nan, inf or an impossible efficiency.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "io/PropType.h"
#include "report/Report.h"
#include "solver/Compute.h"
#include "solver/Validate.h"
#include "testing.h"

namespace {

struct Designed {
  Input in;
  Propeller prop;
  std::string problems, report;
};

std::unique_ptr<Designed> DesignOf(Input in) {
  auto d = std::make_unique<Designed>();
  d->in = in;
  EXPECT_EQ(DesignProblem(in), "") << "the case has to be accepted";
  Param params[kParams];
  d->problems = ProblemText(ComputeDesign(d->in, d->prop, params));
  Output(d->in, params, d->report, d->prop);
  return d;
}

bool HasNonFinite(const std::string& text) {
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

}  // namespace

TEST(ResultCheck, AcceptedCasesGiveSoundOrDoubtfulResults) {
  const struct {
    const char* name;
    std::function<void(Input&)> change;
    bool invalid;      // no result at all
    const char* says;  // in the problem report
  } cases[] = {
      {"worked case", [](Input&) {}, false, ""},
      // J = 1000: far beyond the method; the efficiency comes out negative.
      {"advance ratio beyond the tables",
       [](Input& in) {
         in.V = 1000;
         in.n = 1;
       },
       true, "The design gave no valid result: the efficiency"},
      // The tip's zero chord and Re once gave 0 * inf = nan in every pass.
      {"S3, automatic cd, A_const 0",
       [](Input& in) {
         SetPropType(in, FindPropType("S3"));
         in.AutoCd = true;
         in.A_const = 0;
       },
       false, ""},
      {"S3, automatic cd, negative B_const",
       [](Input& in) {
         SetPropType(in, FindPropType("S3"));
         in.AutoCd = true;
         in.B_const = -1e12;
       },
       false, ""},
      // A drag larger than the lift everywhere: a poor propeller, still a result.
      {"cd above cl at every station",
       [](Input& in) {
         for (float& cd : in.cd_F) cd = 0.3f;
       },
       false, ""},
      // Tolerances no float can meet: the loops stop at float resolution.
      {"tolerances below float resolution",
       [](Input& in) {
         in.MaxIter = 200;
         in.dw = in.dJ = in.dP = 1e-30;
       },
       false, "dP = 1e-30 is below the float resolution of P"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Input in = DefaultInput();
    c.change(in);
    auto d = DesignOf(in);
    EXPECT_EQ(AnyNoResult(d->prop.LastProblems), c.invalid) << d->problems;
    if (c.invalid) {
      EXPECT_TRUE(d->prop.Doubtful());
      EXPECT_NE(d->problems.find("outside the method's range"), std::string::npos) << d->problems;
    } else {
      EXPECT_FALSE(HasNonFinite(d->report)) << d->report;
      EXPECT_GT(d->prop.ni, 0);
      EXPECT_LE(d->prop.ni, 1);
    }
    EXPECT_NE(d->problems.find(c.says), std::string::npos) << d->problems;
    EXPECT_NE(d->report.find("Results:"), std::string::npos) << "the report keeps its format";
  }
}

TEST(ResultCheck, ToleranceAtFloatResolutionIsNotAFailure) {
  Input in = DefaultInput();
  in.MaxIter = 200;
  in.dw = in.dJ = in.dP = 1e-30;
  auto d = DesignOf(in);
  EXPECT_FALSE(d->prop.Doubtful()) << d->problems;
  EXPECT_EQ(d->problems.find("didn't converge"), std::string::npos) << d->problems;
  // The same design as with reachable tolerances, to float resolution.
  Input reachable = DefaultInput();
  reachable.dw = reachable.dJ = 1e-6;
  reachable.dP = 0.1;
  auto r = DesignOf(reachable);
  EXPECT_NEAR(d->prop.T_F, r->prop.T_F, 1e-3 * r->prop.T_F);
  EXPECT_NEAR(d->prop.ni, r->prop.ni, 1e-4);
}
