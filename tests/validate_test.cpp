#include "solver/Validate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "base/textfile.h"
#include "io/CaseAirfoil.h"
#include "testing.h"

TEST(Validate, DefaultCasePasses) { EXPECT_EQ(DesignProblem(DefaultInput()), ""); }

TEST(Validate, CoefficientsAreCheckedRowByRow) {
  Input in = DefaultInput();
  in.cl_F[3] = 0;
  in.cd_F[1] = 0;  // row 1 fails first
  EXPECT_EQ(DesignProblem(in), "Drag coefficients have to be grather than 0!");
  in.cd_F[3] = 0;
  in.cd_F[1] = 0.005f;
  EXPECT_EQ(DesignProblem(in), "Lift coefficients have to be grather than 0!");

  Input single = DefaultInput();
  single.cl_R[5] = 0;  // the rear of a single propeller is not looked at
  EXPECT_EQ(DesignProblem(single), "");
  single.PropType = 'D';
  single.Blades = 4;
  EXPECT_EQ(DesignProblem(single), "Lift coefficients have to be grather than 0!");

  // Rows beyond the type's stations are never looked at.
  for (int blades : {3, 6, 8}) {
    Input few = DefaultInput();
    few.Blades = blades;
    few.nSec = blades == 3 ? 8 : 7;
    for (int i = few.nSec; i < kMaxStations; ++i) few.cl_F[i] = few.cd_F[i] = few.alfa_F[i] = 0;
    EXPECT_EQ(DesignProblem(few), "") << "S" << blades;
    few.cl_F[few.nSec - 1] = 0;
    EXPECT_EQ(DesignProblem(few), "Lift coefficients have to be grather than 0!") << "S" << blades;
  }
}

TEST(Validate, RefusedInputs) {
  const struct {
    std::function<void(Input&)> change;
    const char* message;
  } cases[] = {
      {[](Input& in) { in.TreqPfly = 0; }, "Required thrust has to be greater than 0!"},
      {[](Input& in) {
         in.PflyGiven = true;
         in.TreqPfly = -5;
       },
       "Flight power has to be greater than 0!"},
      {[](Input& in) { in.V = 0; }, "Flight speed has to be greater than 0!"},
      {[](Input& in) { in.V = NAN; }, "Flight speed has to be a number!"},
      {[](Input& in) { in.n = -1; }, "Rotational speed has to be greater than 0!"},
      {[](Input& in) { in.Dprop = 0; }, "Propeller diameter has to be greater than 0!"},
      {[](Input& in) { in.Dspin = -0.01f; },
       "The hub ratio (spinner diameter / propeller diameter) has to be at least 0 and less than 0.95 (r/R of the last "
       "station but one)!"},
      {[](Input& in) { in.Dspin = 0.95f; },
       "The hub ratio (spinner diameter / propeller diameter) has to be at least 0 and less than 0.95 (r/R of the last "
       "station but one)!"},
      {[](Input& in) {
         in.Blades = 6;
         in.nSec = 7;
         in.Dspin = 0.8f;
       },
       "The hub ratio (spinner diameter / propeller diameter) has to be at least 0 and less than 0.8 (r/R of the last "
       "station but one)!"},
      {[](Input& in) { in.rho = 0; }, "Air density has to be greater than 0!"},
      {[](Input& in) { in.nu = INFINITY; }, "Kinematic viscosity has to be a number!"},
      {[](Input& in) { in.MaxIter = 0; }, "Max Iter has to be at least 1!"},
      {[](Input& in) { in.dw = 0; }, "dw has to be greater than 0!"},
      {[](Input& in) { in.dJ = -1; }, "dJ has to be greater than 0!"},
      {[](Input& in) { in.dP = 0; }, "dP has to be greater than 0!"},
      {[](Input& in) { in.Vcritical = 0; }, "Vcritical has to be greater than 0!"},
      {[](Input& in) { in.cl_F[2] = NAN; }, "Lift coefficients have to be numbers!"},
      {[](Input& in) { in.alfa_F[2] = INFINITY; }, "Angles of attack have to be numbers!"},
      {[](Input& in) {
         in.AutoCd = true;
         in.dcl_dalfa = 0;
       },
       "dcl/dalfa has to be greater than 0!"},
      {[](Input& in) {
         in.AutoCd = true;
         in.B_exp = NAN;
       },
       "Drag model coefficients have to be numbers!"},
      {[](Input& in) {
         in.AutoCd = true;
         in.CdXfoil = true;
         in.NACA = "0012\nQUIT";
       },
       "The NACA designation \"0012\nQUIT\" has to be 4 or 5 digits!"},
      {[](Input& in) {
         in.AutoCd = true;
         in.CdXfoil = true;
         in.UseNACA = false;
         in.AirfoilFile = "nofile.dat";
       },
       "The airfoil file \"nofile.dat\" can't be read!"},
      {[](Input& in) {
         in.AutoCd = in.CdXfoil = true;
         in.NACA = "9999";
       },
       "The NACA designation \"9999\" gives a thickness of 99 %: sections from 1 to 40 % are taken!"},
      {[](Input& in) {
         in.AutoCd = in.CdXfoil = true;
         in.NACA = "63012";
       },
       "The NACA designation \"63012\" is no 5-digit section: the mean lines are 210 to 250 and the reflexed 221 to "
       "251!"},
      {[](Input& in) {
         in.AutoCd = in.CdXfoil = true;
         in.NACA = "4012";
       },
       "The NACA designation \"4012\" has camber but no position of it (the second digit)!"},
      {[](Input& in) { in.Blades = 5; }, "Wrong Type of prop: S5!!! "},
      // Finite, but beyond what the method can represent.
      {[](Input& in) { in.V = 1e-6f; }, "Flight speed has to lie between 0.1 and 1000 m/s!"},
      {[](Input& in) { in.V = 1e6f; }, "Flight speed has to lie between 0.1 and 1000 m/s!"},
      {[](Input& in) { in.Dprop = 1e30f; }, "Propeller diameter has to lie between 0.01 and 100 m!"},
      {[](Input& in) { in.TreqPfly = 1e20f; }, "Required thrust has to lie between 0.001 and 1e+07 N!"},
      {[](Input& in) {
         in.PflyGiven = true;
         in.TreqPfly = 1e12f;
       },
       "Flight power has to lie between 0.001 and 1e+09 W!"},
      {[](Input& in) { in.n = 1e5f; }, "Rotational speed has to lie between 0.01 and 10000 1/s!"},
      {[](Input& in) { in.rho = 1e-38f; }, "Air density has to lie between 0.0001 and 100 kg/m3!"},
      {[](Input& in) { in.nu = 1e-38f; }, "Kinematic viscosity has to lie between 1e-08 and 1 m2/s!"},
      {[](Input& in) { in.cl_F[4] = 1e-30f; }, "Lift coefficients have to lie between 0.0001 and 10!"},
      {[](Input& in) { in.cd_F[4] = 1e30f; }, "Drag coefficients have to lie between 1e-06 and 1!"},
      {[](Input& in) { in.alfa_F[0] = 400; }, "Angles of attack have to lie between -90 and 90 deg!"},
      {[](Input& in) { in.MaxIter = 2147483647; }, "Max Iter has to be at most 200!"},
      {[](Input& in) { in.Vcritical = 1e9; }, "Vcritical has to lie between 0.1 and 1000 m/s!"},
  };
  for (const auto& c : cases) {
    Input in = DefaultInput();
    c.change(in);
    EXPECT_EQ(DesignProblem(in), c.message);
  }
  Input notAuto = DefaultInput();
  notAuto.dcl_dalfa = 0;  // only needed when cd is set automatically
  notAuto.CdXfoil = true;
  notAuto.NACA = "bad";
  EXPECT_EQ(DesignProblem(notAuto), "");
}

// Designations as users write them, and the sections that XFOIL and the
// blade both take.
TEST(Validate, NacaDesignationsAsWrittenAndTheSeriesXfoilKnows) {
  EXPECT_EQ(NacaCode("NACA 2412"), "2412");
  EXPECT_EQ(NacaCode(" naca-23012 "), "23012");
  EXPECT_EQ(NacaCode("NACA x"), "NACA x");
  Input in = DefaultInput();
  for (const char* good : {"0012", "2412", "4415", "23012", "23112", "25015"}) {
    in.NACA = good;
    EXPECT_EQ(AirfoilProblem(in), "") << good;
  }
}

// A file of a few points is no airfoil shape; the check counts the lines
// that hold a pair of numbers.
TEST(Validate, AirfoilFileOfTooFewPointsIsRefused) {
  Input in = DefaultInput();
  in.UseNACA = false;
  in.AirfoilFile = "coarse.dat";
  SaveTextFile(in.AirfoilFile, "coarse\n1 0\n0.5 0.05\n0 0\n0.5 -0.05\n1 0\n");
  EXPECT_EQ(AirfoilProblem(in), "The airfoil file \"coarse.dat\" holds 5 points: an airfoil needs at least 10!");
  std::string many = "fine\n";
  for (int i = 0; i <= 20; ++i) many += std::to_string(i / 20.0) + ", 0.01\n";
  SaveTextFile(in.AirfoilFile, many);
  EXPECT_EQ(AirfoilProblem(in), "");
  std::remove(in.AirfoilFile.c_str());
}
