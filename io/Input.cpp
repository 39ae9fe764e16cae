#include "io/Input.h"

#include <cstring>

#include "io/CaseFields.h"

namespace {

// The default case's angle of attack [deg]: the lift of its symmetric NACA
// 0012 at the stations' cl 0.2, 0.2 / 2 pi by thin-airfoil theory, so that
// its blade gives the lift its design counts on.
constexpr float kExampleAlpha = 1.8f;

}  // namespace

Input DefaultInput() {
  Input in;
  for (size_t k = 0; k < kCaseFieldCount; ++k) kCaseFields[k].Set(in, kCaseFields[k].initial);
  in.PflyGiven = false;
  in.TreqPfly = 100;
  in.PropType = 'S';
  in.Blades = 2;
  in.nSec = 11;
  in.Jstep = 0.25f;
  for (int i = 0; i < kMaxStations; ++i) {
    in.alfa_F[i] = in.alfa_R[i] = kExampleAlpha;
    in.cl_F[i] = in.cl_R[i] = static_cast<float>(0.2);
    in.cd_F[i] = in.cd_R[i] = static_cast<float>(0.005);
  }
  in.AutoCd = false;
  in.CdXfoil = false;
  in.UseNACA = true;
  in.NACA = "0012";
  in.AirfoilFile = "";
  in.ShowOutput = true;
  return in;
}

void SetFileName(Input& in, const std::string& path) {
  size_t len = path.size() < sizeof in.FileName - 1 ? path.size() : sizeof in.FileName - 1;
  std::memcpy(in.FileName, path.data(), len);
  in.FileName[len] = '\0';
}
