// Runs the real XFOIL program behind the "Xfoil" command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "solver/Compute.h"
#include "solver/Drag.h"
#include "solver/Validate.h"
#include "testing.h"
#include "toolkit/xfoil.h"

namespace {

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

Input XfoilCase() {
  Input in = DefaultInput();
  in.AutoCd = true;
  in.CdXfoil = true;
  return in;
}

struct Result {
  Input in;
  std::unique_ptr<Propeller> prop = std::make_unique<Propeller>();
  std::string problems;
};

Result Design(Input in) {
  Result r;
  r.in = in;
  Param params[kParams];
  CapturedNotices quiet;
  r.problems = ComputeDesign(r.in, *r.prop, params);
  return r;
}

}  // namespace

TEST(XfoilRun, Naca0012PolarPoint) {
  XFOIL x;
  x.Re = 386000;
  x.Ma = 0.1;
  DelFile("XfoilData.dat");
  ASSERT_EQ(x.Analyz(false, 0.5, "NACA 0012", "XfoilData.dat"), 1);
  ASSERT_TRUE(x.LastRun.Ok()) << x.LastRun.Describe();
  int nFail = -1;
  std::string text = "0";
  x.Convergence("XfoilAnalyz.log", nFail, text);
  EXPECT_EQ(nFail, 0);
  ASSERT_TRUE(x.GetData("XfoilData.dat"));
  EXPECT_NEAR(x.Alfa, 3.9, 0.05);
  EXPECT_NEAR(x.CD, 0.0099, 0.0002);
  EXPECT_NEAR(x.CL, 0.5, 0.001);
}

TEST(XfoilRun, DesignWithXfoilDrag) {
  // Tip sections stay below Mach 0.6 here, where XFOIL converges everywhere.
  Input in = XfoilCase();
  in.n = 60;
  const int runsBefore = XfoilRunStats().runs;
  Result x = Design(in);
  EXPECT_EQ(x.problems, "");
  EXPECT_GE(XfoilRunStats().runs - runsBefore, 11);
  in.CdXfoil = false;
  Result a = Design(in);
  for (int i = 0; i < in.nSec; ++i) {
    EXPECT_GT(x.in.cd_F[i], 0.004f) << i;
    EXPECT_LT(x.in.cd_F[i], 0.05f) << i;
    EXPECT_GT(std::fabs(x.in.cd_F[i] - a.in.cd_F[i]), 1e-4) << i;
    EXPECT_NE(x.in.alfa_F[i], a.in.alfa_F[i]) << i;  // XFOIL's angle replaces cl / dcl_dalfa
  }
}

TEST(XfoilRun, DefaultCaseFallsBackOnlyWhereTheTipIsTransonic) {
  Result x = Design(XfoilCase());
  Input analytical = XfoilCase();
  analytical.CdXfoil = false;
  Result a = Design(analytical);
  // The tip runs at Mach 0.93, beyond what XFOIL can solve; the inner sections get XFOIL's drag.
  EXPECT_NE(x.problems.find("analytical drag model used!!!"), std::string::npos) << x.problems;
  int fromXfoil = 0;
  for (int i = 0; i < 8; ++i) fromXfoil += std::fabs(x.in.cd_F[i] - a.in.cd_F[i]) > 1e-4;
  EXPECT_GE(fromXfoil, 6);
}

TEST(XfoilRun, MissingProgramFallsBack) {
  ScopedEnv env("TIRROVEL_XFOIL", "/nonexistent/xfoil");
  Result x = Design(XfoilCase());
  EXPECT_EQ(x.problems, "Xfoil could not be run for sec: 10 (the command was not found), analytical drag model used!!!\n\n");
  EXPECT_NEAR(x.prop->T_F, 100, 0.5);
}

TEST(XfoilRun, ProgramClosingItsInputEarlyIsNoDeath) {
  ScopedEnv env("TIRROVEL_XFOIL", "head -c 1 >/dev/null; exit 3");
  Input in = XfoilCase();
  in.MaxIter = 1;
  Result x = Design(in);
  EXPECT_NE(x.problems.find("(it ended with exit status 3)"), std::string::npos) << x.problems;
}

TEST(XfoilRun, HangingProgramIsStopped) {
  ScopedEnv env("TIRROVEL_XFOIL", "sleep 30");
  ScopedEnv limit("TIRROVEL_XFOIL_TIMEOUT", "0.5");
  Result x = Design(XfoilCase());
  EXPECT_EQ(x.problems,
            "Xfoil did not finish within 0.5 s for sec: 10 and was stopped, analytical drag model used!!!\n\n");
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child process was left behind";
}

TEST(XfoilRun, UnsafeAirfoilNeverReachesXfoil) {
  ScopedEnv env("TIRROVEL_XFOIL", "touch reached; cat >/dev/null");
  const struct {
    bool useNaca;
    const char* naca;
    const char* file;
    const char* says;
  } cases[] = {
      {true, "0012\nQUIT", "", "The NACA designation \"0012\nQUIT\" has to be 4 or 5 digits!"},
      {true, "12", "", "The NACA designation \"12\" has to be 4 or 5 digits!"},
      {false, "0012", "missing.dat", "The airfoil file \"missing.dat\" can't be read!"},
      {false, "0012", "line\nbreak.dat", "The airfoil file name must not contain a line break!"},
  };
  for (const auto& c : cases) {
    Input in = XfoilCase();
    in.UseNACA = c.useNaca;
    in.NACA = c.naca;
    in.AirfoilFile = c.file;
    EXPECT_EQ(DesignProblem(in), c.says);
    in.MaxIter = 1;
    Result x = Design(in);  // even if called without the check, nothing reaches XFOIL
    EXPECT_NE(x.problems.find(c.says), std::string::npos) << x.problems;
  }
  EXPECT_FALSE(Exists("reached"));
}
