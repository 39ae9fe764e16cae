#include "solver/Drag.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include "solver/Propeller.h"
#include "toolkit/xfoil.h"

double AnalyticalCd(const Input& in, double Re, double cl) {
  const double A = in.A_const * std::pow(Re, in.A_exp) + in.A_shift;
  const double Bc = in.B_const * std::pow(Re, in.B_exp) + in.B_shift;
  const double C = in.C_const * std::pow(Re, in.C_exp) + in.C_shift;
  const double cd = A * cl * cl + Bc * cl + C;
  // Written so that NaN meets the upper limit: at Re 0 (the zero chord of a
  // tip) 0 * pow(0, negative) is NaN, where a positive constant gives inf.
  if (!(cd <= 0.1)) return 0.1;
  if (!(cd >= 1e-6)) return 1e-6;
  return cd;
}

bool AirfoilCommand(const Input& in, std::string& command, std::string& why) {
  if (in.UseNACA) {
    const std::string& code = in.NACA;
    bool digits = (code.size() == 4 || code.size() == 5);
    for (char c : code) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) {
      why = "The NACA designation \"" + code + "\" has to be 4 or 5 digits!";
      return false;
    }
    command = "NACA " + code;
    return true;
  }
  const std::string& path = in.AirfoilFile;
  struct stat st;
  if (path.find_first_of("\n\r") != std::string::npos) {
    why = "The airfoil file name must not contain a line break!";
    return false;
  }
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) {
    why = "The airfoil file \"" + path + "\" can't be read!";
    return false;
  }
  command = "LOAD " + path;
  return true;
}

namespace {

// Once XFOIL could not be run or hung in a design, the rest of that design
// uses the analytical model at once instead of waiting on every station.
bool xfoilUnusable = false;
ProcessResult unusableRun;
double unusableTimeout = 0;

// Why a run gave nothing, told for station sec.
void RunFailure(char* msg, const ProcessResult& run, double timeout, int sec) {
  if (run.status == ProcessResult::TimedOut)
    std::snprintf(msg, kMsgRoom,
                  "Xfoil did not finish within %g s for sec: %i and was stopped, analytical drag model used!!!\n\n",
                  timeout, sec);
  else
    std::snprintf(msg, kMsgRoom, "Xfoil could not be run for sec: %i (%s), analytical drag model used!!!\n\n", sec,
                  run.Describe().c_str());
}

// One XFOIL run at the section's Re, Mach number and lift coefficient; true
// with alfa and cd when it gave a converged point.
bool XfoilDrag(PropSec& s, double Re, double cl, float& alfa, Input& in, int sec, int& nFail, char* msg, double& cd) {
  std::string foil, why;
  if (!AirfoilCommand(in, foil, why)) {
    nFail = 1;
    std::snprintf(msg, kMsgRoom, "%s Analytical drag model used for sec: %i!!!\n\n", why.c_str(), sec);
    return false;
  }
  if (xfoilUnusable) {
    nFail = 1;
    RunFailure(msg, unusableRun, unusableTimeout, sec);
    return false;
  }
  XFOIL xfoil;
  xfoil.Re = Re;
  xfoil.Ma = double(s.Vx) / in.Vcritical;
  const char* dataFile = "XfoilData.dat";
  DelFile(dataFile);
  xfoil.Analyz(false, cl, foil, dataFile);
  if (!xfoil.LastRun.Ok()) {
    xfoilUnusable = true;
    unusableRun = xfoil.LastRun;
    unusableTimeout = xfoil.Timeout;
    nFail = 1;
    RunFailure(msg, unusableRun, unusableTimeout, sec);
    return false;
  }
  std::string text = "0";
  xfoil.Convergence("XfoilAnalyz.log", nFail, text);
  if (nFail != 0) {
    std::snprintf(msg, kMsgRoom, "Xfoil convergence failure for sec: %i, analytical drag model used!!!\n\n", sec);
    return false;
  }
  if (!xfoil.GetData(dataFile)) {
    std::snprintf(msg, kMsgRoom, "Data reading error, analytical drag model used!!!\n\n");
    ++nFail;
    return false;
  }
  alfa = float(xfoil.Alfa);
  cd = xfoil.CD;
  return true;
}

}  // namespace

void StartXfoilDesign() { xfoilUnusable = false; }

double PropSec::CDmin(double Re, double cl, float& alfa, Input& in, int sec, int& nFail, char* msg) {
  double cd = 0;
  if (in.CdXfoil && XfoilDrag(*this, Re, cl, alfa, in, sec, nFail, msg, cd)) return cd;
  return AnalyticalCd(in, Re, cl);
}
