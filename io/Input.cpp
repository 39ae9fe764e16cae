#include "io/Input.h"

#include <cstring>

Input DefaultInput() {
  Input in;
  in.PflyGiven = false;
  in.TreqPfly = 100;
  in.PropType = 'S';
  in.Blades = 2;
  in.nSec = 11;
  in.Jstep = 0.25f;
  in.V = 40;
  in.n = 100;
  in.Dprop = 1;
  in.Dspin = static_cast<float>(0.1);
  in.rho = static_cast<float>(1.225);
  in.nu = static_cast<float>(1.46e-5);
  for (int i = 0; i < kMaxStations; ++i) {
    in.alfa_F[i] = in.alfa_R[i] = 0;
    in.cl_F[i] = in.cl_R[i] = static_cast<float>(0.2);
    in.cd_F[i] = in.cd_R[i] = static_cast<float>(0.005);
  }
  in.AutoCd = false;
  in.CdXfoil = false;
  in.dcl_dalfa = 5.7;
  in.A_const = 1e8;
  in.A_exp = -2.08;
  in.A_shift = 0.012;
  in.B_const = 1e12;
  in.B_exp = -3.06;
  in.B_shift = -0.004;
  in.C_const = 3.8;
  in.C_exp = -0.49;
  in.C_shift = 0;
  in.ReMin = 200000;
  in.ReMax = 5000000;
  in.n_Re = 10;
  in.CL_Min = 0;
  in.CL_Max = 1.2;
  in.n_CL = 6;
  in.UseNACA = true;
  in.NACA = "0012";
  in.AirfoilFile = "";
  in.MaxIter = 50;
  in.dw = 1;
  in.dJ = 1;
  in.dP = 1;
  in.Vcritical = 340;
  in.ShowOutput = true;
  return in;
}

void SetFileName(Input& in, const std::string& path) {
  size_t len = path.size() < sizeof in.FileName - 1 ? path.size() : sizeof in.FileName - 1;
  std::memcpy(in.FileName, path.data(), len);
  in.FileName[len] = '\0';
}
