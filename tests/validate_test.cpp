#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "solver/Validate.h"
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
}

TEST(Validate, RefusedInputs) {
  const struct {
    std::function<void(Input&)> change;
    const char* message;
  } cases[] = {
      {[](Input& in) { in.TreqPfly = 0; }, "Required thrust has to be greater than 0!"},
      {[](Input& in) { in.PflyGiven = true; in.TreqPfly = -5; }, "Flight power has to be greater than 0!"},
      {[](Input& in) { in.V = 0; }, "Flight speed has to be greater than 0!"},
      {[](Input& in) { in.V = NAN; }, "Flight speed has to be a number!"},
      {[](Input& in) { in.n = -1; }, "Rotational speed has to be greater than 0!"},
      {[](Input& in) { in.Dprop = 0; }, "Propeller diameter has to be greater than 0!"},
      {[](Input& in) { in.Dspin = -0.01f; },
       "Spinner diameter has to be at least 0 and less than 0.95 (r/R of the last station but one)!"},
      {[](Input& in) { in.Dspin = 0.95f; },
       "Spinner diameter has to be at least 0 and less than 0.95 (r/R of the last station but one)!"},
      {[](Input& in) { in.Blades = 6; in.nSec = 7; in.Dspin = 0.8f; },
       "Spinner diameter has to be at least 0 and less than 0.8 (r/R of the last station but one)!"},
      {[](Input& in) { in.rho = 0; }, "Air density has to be greater than 0!"},
      {[](Input& in) { in.nu = INFINITY; }, "Kinematic viscosity has to be a number!"},
      {[](Input& in) { in.MaxIter = 0; }, "Max Iter has to be at least 1!"},
      {[](Input& in) { in.dw = 0; }, "dw has to be greater than 0!"},
      {[](Input& in) { in.dJ = -1; }, "dJ has to be greater than 0!"},
      {[](Input& in) { in.dP = 0; }, "dP has to be greater than 0!"},
      {[](Input& in) { in.Vcritical = 0; }, "Vcritical has to be greater than 0!"},
      {[](Input& in) { in.cl_F[2] = NAN; }, "Lift coefficients have to be numbers!"},
      {[](Input& in) { in.alfa_F[2] = INFINITY; }, "Angles of attack have to be numbers!"},
      {[](Input& in) { in.AutoCd = true; in.dcl_dalfa = 0; }, "dcl/dalfa has to be greater than 0!"},
      {[](Input& in) { in.AutoCd = true; in.B_exp = NAN; }, "Drag model coefficients have to be numbers!"},
      {[](Input& in) { in.AutoCd = true; in.CdXfoil = true; in.NACA = "0012\nQUIT"; },
       "The NACA designation \"0012\nQUIT\" has to be 4 or 5 digits!"},
      {[](Input& in) { in.AutoCd = true; in.CdXfoil = true; in.UseNACA = false; in.AirfoilFile = "nofile.dat"; },
       "The airfoil file \"nofile.dat\" can't be read!"},
      {[](Input& in) { in.Blades = 5; }, "Wrong Type of prop: S5!!! "},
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
