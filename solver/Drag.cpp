#include "solver/Drag.h"

#include <unistd.h>

#include <algorithm>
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

std::string AirfoilContent(const Input& in) {
  std::string text;
  if (!in.UseNACA) LoadTextFile(in.AirfoilFile, text, nullptr, 1u << 20);
  return text;
}

namespace {

// The fast mode's sweep: around the station's cl, which stays the same
// through the design; the points beside it stand in when cl itself fails.
constexpr double kSweepHalf = 0.05, kSweepStep = 0.05;

XfoilRequest Request(const PropSec& s, const Input& in, const std::string& foil, const std::string& content, double Re,
                     double cl, bool sweep) {
  XfoilRequest r;
  r.foil = foil;
  r.airfoilContent = content;
  r.Re = Re;
  r.Ma = double(s.Vx) / in.Vcritical;
  r.cl = sweep ? cl - kSweepHalf : cl;
  if (sweep) {
    r.clTo = cl + kSweepHalf;
    r.clStep = kSweepStep;
  }
  return r;
}

// A sweep's polar is used again while Re stays within 1 % of its own.
const XfoilContext::StationPolar* UsablePolar(const XfoilContext& xc, int sec, bool rear, double Re) {
  auto it = xc.StationPolars.find({sec, rear});
  if (it == xc.StationPolars.end() || !(std::fabs(Re - it->second.Re) <= 0.01 * it->second.Re)) return nullptr;
  return &it->second;
}

// Whether a station of the fast mode runs its sweep in this pass: it has
// no sweep within 1 % of its Re, and its Re has settled or the design
// settles now.
bool SweepNow(const XfoilContext& xc, int sec, bool rear, double Re) {
  if (UsablePolar(xc, sec, rear, Re)) return false;
  if (xc.Settle || !(Re > 0)) return true;
  auto last = xc.LastRe.find({sec, rear});
  return last != xc.LastRe.end() && std::fabs(Re - last->second) < 0.005 * last->second;
}

// A section without chord (Re 0) has no boundary layer: XFOIL's arithmetic
// only turns to NaN there for seconds before it gives up, so it is not asked.
XfoilOutcome NoConvergedPoint() {
  XfoilOutcome o;
  o.run.status = ProcessResult::Finished;
  o.run.exitCode = 0;
  o.point.nFail = 1;
  return o;
}

// alfa and cd at cl from a polar: its point at cl, or between the two
// converged points around it. False when cl is not inside the polar.
bool FromPolar(const std::vector<XFOIL::PolarRow>& rows, double cl, XfoilPoint& p) {
  const XFOIL::PolarRow* below = nullptr;
  const XFOIL::PolarRow* above = nullptr;
  for (const auto& r : rows) {
    if (r.cl <= cl && (!below || r.cl > below->cl)) below = &r;
    if (r.cl >= cl && (!above || r.cl < above->cl)) above = &r;
  }
  if (!below || !above) return false;
  const double t = above->cl > below->cl ? (cl - below->cl) / (above->cl - below->cl) : 0;
  p.data = true;
  p.nFail = 0;
  p.alfa = below->alfa + t * (above->alfa - below->alfa);
  p.cd = below->cd + t * (above->cd - below->cd);
  return true;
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
// runs no XFOIL. In the fast mode a station whose Re has not settled takes
// its last sweep, or without one the analytical model (false, no failure).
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
  const XfoilContext::StationPolar* polar = xc.Polars ? UsablePolar(xc, sec, xc.Rear, Re) : nullptr;
  const bool standIn = xc.Polars && !polar && !SweepNow(xc, sec, xc.Rear, Re);
  if (xc.Polars) xc.LastRe[{sec, xc.Rear}] = Re;
  if (standIn) {
    ++xc.StandIns;
    auto earlier = xc.StationPolars.find({sec, xc.Rear});
    XfoilPoint p;
    if (earlier == xc.StationPolars.end() || !FromPolar(earlier->second.rows, cl, p)) return false;
    alfa = float(p.alfa);
    cd = p.cd;
    return true;
  }
  const XfoilRequest request = Request(s, in, foil, AirfoilContent(in), Re, cl, xc.Polars);
  XfoilOutcome outcome;
  if (!polar) {
    const std::string key = XfoilRequestKey(settings, request);
    auto known = xc.Ran.find(key);
    if (known != xc.Ran.end()) outcome = known->second;
    else outcome = Re > 0 ? RunXfoilPoints(settings, {request}, 1, xc.Cache, 0)[0] : NoConvergedPoint();
    xc.Ran[key] = outcome;
    if (xc.Polars && outcome.run.Ok()) {
      xc.StationPolars[{sec, xc.Rear}] = {Re, outcome.polar};
      polar = &xc.StationPolars[{sec, xc.Rear}];
    }
  } else {
    outcome.run.status = ProcessResult::Finished;
    outcome.run.exitCode = 0;
  }
  if (polar && !FromPolar(polar->rows, cl, outcome.point)) outcome.point.nFail = 1;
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
    std::snprintf(reason, sizeof reason, "no converged point (Mach %.2f)", double(s.Vx) / in.Vcritical);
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
  StationPolars.clear();
  LastRe.clear();
  Settle = false;
  StandIns = 0;
  LastSeconds.clear();
  Fallbacks.clear();
  Rear = false;
}

void PrefetchXfoil(XfoilContext& xc, const std::vector<XfoilAsk>& asks, const Input& in,
                   const std::function<void(int)>& progress) {
  std::string foil, why;
  if (xc.Unusable || !AirfoilCommand(in, foil, why)) return;  // the serial pass tells why
  const std::string content = AirfoilContent(in);
  const XFOIL settings;
  std::vector<std::pair<double, size_t>> order;  // (the last run's time, ask)
  for (size_t i = 0; i < asks.size(); ++i) order.push_back({xc.LastSeconds[{asks[i].sec, asks[i].rear}], i});
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<XfoilRequest> requests;
  std::vector<std::string> keys;
  std::vector<const XfoilAsk*> askOf;
  for (const auto& [seconds, i] : order) {
    const XfoilAsk& a = asks[i];
    if (!(a.Re > 0) || (xc.Polars && !SweepNow(xc, a.sec, a.rear, a.Re))) continue;
    XfoilRequest r = Request(*a.section, in, foil, content, a.Re, a.cl, xc.Polars);
    const std::string key = XfoilRequestKey(settings, r);
    if (xc.Ran.count(key)) continue;
    requests.push_back(r);
    keys.push_back(key);
    askOf.push_back(&a);
  }
  if (requests.empty()) return;
  // The files of the pass's last station stay, as after one run after the other.
  int last = 0;
  for (size_t i = 0; i < askOf.size(); ++i)
    if (askOf[i] > askOf[size_t(last)]) last = int(i);
  const std::vector<XfoilOutcome> outcomes = RunXfoilPoints(settings, requests, xc.Jobs, xc.Cache, last, progress);
  for (size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].run.status == ProcessResult::Stopped) continue;
    xc.Ran[keys[i]] = outcomes[i];
    xc.LastSeconds[{askOf[i]->sec, askOf[i]->rear}] = outcomes[i].run.seconds;
  }
}

double PropSec::CDmin(double Re, double cl, float& alfa, Input& in, int sec, int& nFail, char* msg) {
  double cd = 0;
  if (in.CdXfoil && Xfoil && XfoilDrag(*this, Re, cl, alfa, in, sec, nFail, msg, cd)) return cd;
  return AnalyticalCd(in, Re, cl);
}
