#include "solver/Drag.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "solver/Propeller.h"
#include "toolkit/textfile.h"
#include "xfoil/Batch.h"
#include "xfoil/Xfoil.h"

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

// The airfoil's content for the cache key: a loaded file's text, nothing for NACA.
std::string AirfoilContent(const Input& in) {
  std::string text;
  if (!in.UseNACA) LoadTextFile(in.AirfoilFile, text, nullptr, 1u << 20);
  return text;
}

XfoilRequest Request(const PropSec& s, const Input& in, const std::string& foil, const std::string& content, double Re,
                     double cl) {
  XfoilRequest r;
  r.foil = foil;
  r.airfoilContent = content;
  r.Re = Re;
  r.Ma = double(s.Vx) / in.Vcritical;
  r.cl = cl;
  return r;
}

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

// The reason a station fell back, in the words of the station list.
std::string Reason(const ProcessResult& run, double timeout) {
  char text[120];
  switch (run.status) {
    case ProcessResult::NotStarted:
    case ProcessResult::Stopped:
      return "XFOIL not started (" + run.Describe() + ")";
    case ProcessResult::TimedOut:
      std::snprintf(text, sizeof text, "XFOIL timed out after %g s", timeout);
      return text;
    case ProcessResult::Finished:
      break;
  }
  if (run.signal != 0) return std::string("XFOIL crashed (signal ") + std::to_string(run.signal) + ", " +
                              strsignal(run.signal) + ")";
  return "XFOIL not started (" + run.Describe() + ")";
}

// One XFOIL point at the section's Re, Mach number and lift coefficient;
// true with alfa and cd when it gave a converged point. A point this design
// already ran (the pass's runs go first, all at once) or the cache holds
// runs no XFOIL.
bool XfoilDrag(PropSec& s, double Re, double cl, float& alfa, Input& in, int sec, int& nFail, char* msg, double& cd) {
  XfoilContext& xc = *s.Xfoil;
  auto fallBack = [&](const std::string& reason) {
    char station[64];
    std::snprintf(station, sizeof station, "r/R %.2f%s: ", double(s.x), xc.Rear ? " (rear)" : "");
    xc.Fallbacks.push_back(station + reason);
  };
  std::string foil, why;
  if (!AirfoilCommand(in, foil, why)) {
    nFail = 1;
    std::snprintf(msg, kMsgRoom, "%s Analytical drag model used for sec: %i!!!\n\n", why.c_str(), sec);
    fallBack("XFOIL not started (" + why + ")");
    return false;
  }
  const XFOIL settings;
  if (xc.Unusable) {
    nFail = 1;
    RunFailure(msg, xc.UnusableRun, settings.Timeout, sec);
    fallBack(Reason(xc.UnusableRun, settings.Timeout));
    return false;
  }
  const XfoilRequest request = Request(s, in, foil, AirfoilContent(in), Re, cl);
  const std::string key = XfoilRequestKey(settings, request);
  auto known = xc.Ran.find(key);
  const XfoilOutcome outcome =
      known != xc.Ran.end() ? known->second : RunXfoilPoints(settings, {request}, 1, xc.Cache, true)[0];
  xc.Ran[key] = outcome;
  if (!outcome.run.Ok()) {
    xc.Unusable = true;
    xc.UnusableRun = outcome.run;
    nFail = 1;
    RunFailure(msg, outcome.run, settings.Timeout, sec);
    fallBack(Reason(outcome.run, settings.Timeout));
    return false;
  }
  nFail = outcome.point.nFail;
  if (nFail != 0) {
    std::snprintf(msg, kMsgRoom, "Xfoil convergence failure for sec: %i, analytical drag model used!!!\n\n", sec);
    char reason[64];
    std::snprintf(reason, sizeof reason, "no converged point (Mach %.2f)", request.Ma);
    fallBack(reason);
    return false;
  }
  if (!outcome.point.data) {
    std::snprintf(msg, kMsgRoom, "Data reading error, analytical drag model used!!!\n\n");
    ++nFail;
    fallBack("no polar point in XFOIL's output");
    return false;
  }
  alfa = float(outcome.point.alfa);
  cd = outcome.point.cd;
  return true;
}

}  // namespace

void XfoilContext::StartDesign() {
  Unusable = false;
  UnusableRun = ProcessResult();
  Ran.clear();
  Fallbacks.clear();
  Rear = false;
}

void PrefetchXfoil(XfoilContext& xc, const std::vector<PropSec*>& sections, const std::vector<double>& Re,
                   const std::vector<double>& cl, const Input& in, const std::function<void(int)>& progress) {
  std::string foil, why;
  if (xc.Unusable || !AirfoilCommand(in, foil, why)) return;  // the serial pass tells why
  const std::string content = AirfoilContent(in);
  const XFOIL settings;
  std::vector<XfoilRequest> requests;
  std::vector<std::string> keys;
  for (size_t i = 0; i < sections.size(); ++i) {
    XfoilRequest r = Request(*sections[i], in, foil, content, Re[i], cl[i]);
    const std::string key = XfoilRequestKey(settings, r);
    if (xc.Ran.count(key)) continue;
    requests.push_back(r);
    keys.push_back(key);
  }
  if (requests.empty()) return;
  const std::vector<XfoilOutcome> outcomes = RunXfoilPoints(settings, requests, xc.Jobs, xc.Cache, true, progress);
  for (size_t i = 0; i < outcomes.size(); ++i)
    if (outcomes[i].run.status != ProcessResult::Stopped) xc.Ran[keys[i]] = outcomes[i];
}

double PropSec::CDmin(double Re, double cl, float& alfa, Input& in, int sec, int& nFail, char* msg) {
  double cd = 0;
  if (in.CdXfoil && Xfoil && XfoilDrag(*this, Re, cl, alfa, in, sec, nFail, msg, cd)) return cd;
  return AnalyticalCd(in, Re, cl);
}
