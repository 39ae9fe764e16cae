// The design iteration: power passes around an advance-ratio iteration around
// a Newton solution for the wake displacement velocity w.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "solver/Propeller.h"
#include "solver/ResultCheck.h"
#include "solver/SectionDrag.h"

namespace {

constexpr double kMinChord = 0.001;  // [m]

// A float printed by "%f" takes at most 47 characters, so every problem text
// fits its room; snprintf still guards it.
void SetProblem(char* room, const char* format, float value) { std::snprintf(room, kMsgRoom, format, double(value)); }

// The smallest change of value that floats still tell apart, with a margin
// for the rounding of the sums behind it.
double FloatResolution(float value) { return 16.0 * std::numeric_limits<float>::epsilon() * std::fabs(double(value)); }

// A tolerance below the float resolution is never reached by stepping on:
// the iteration stops there and says so.
void NoteResolution(std::string& notes, const char* tolerance, double asked, const char* quantity, float value) {
  if (notes.find(std::string(tolerance) + " =") != std::string::npos) return;  // once per quantity
  char text[kMsgRoom];
  std::snprintf(text, sizeof text,
                "%s = %g is below the float resolution of %s (about %.2g): %s was converged as far as floats go!!!\n\n",
                tolerance, asked, quantity, FloatResolution(value), quantity);
  notes += text;
}

}  // namespace

const Problems& Propeller::Design(int iref, Input& in) {
  nPfail = 0;
  Cancelled = false;
  ResolutionNotes.clear();
  LastProblems.clear();
  if (Drag) Drag->StartDesign();
  for (PropSec& s : Sec) s.Drag = Drag;
  for (int k = 0; k < MaxIter; ++k) {
    // 1. Advance ratio and the wake that absorbs the power P.
    J = Jw = V / (n * Dprop);
    J_w_eps(iref, in);

    // 2. Loads, chords and coefficient gradients of every station.
    if (!StationPass(k, in)) {
      Cancelled = true;
      return LastProblems;
    }

    // 3. Thrust, torque and power of the rotors, and the efficiency.
    RotorPerformance(in);

    // 4. The power correction.
    dPres = Preq - (P_F + P_R) * ni;
    P = P + dPres;
    const bool withinTolerance = std::fabs(double(dPres)) <= in.dP;
    const bool atResolution = std::fabs(double(dPres)) <= FloatResolution(P);
    if ((withinTolerance || atResolution) && Drag && Drag->TookStandIns() && k + 1 < MaxIter) {
      Drag->FinalPass();  // one more pass, every station on the source's values
      continue;
    }
    if (withinTolerance || !std::isfinite(dPres)) break;
    if (atResolution) {
      NoteResolution(ResolutionNotes, "dP", in.dP, "P", P);
      break;
    }
  }
  if (!(std::fabs(double(dPres)) <= in.dP) && ResolutionNotes.find("dP =") == std::string::npos) {
    ++nPfail;
    SetProblem(Msg[2], "P didn't converge!!!\ndP = %f\n\n", dPres);
  }
  LastProblems = CollectProblems(ResultProblem(in, *this));
  return LastProblems;
}

bool Propeller::StationPass(int pass, Input& in) {
  nChordMin = nVcrit = nXfoilFail = 0;
  if (Drag) Drag->StartPass(pass == MaxIter - 1);
  if (in.AutoCd && in.CdXfoil && Drag) {
    if (Progress && !Progress->Continue(pass, 0)) return false;
    PrefetchDragPass(pass, in);
  }
  for (int i = 0; i < in.nSec; ++i) {
    if (in.AutoCd && in.CdXfoil && Progress && !Progress->Continue(pass, i)) return false;
    Sec[i].OptLoad(i, B, J, kappa, w, in);
    Sec[i].AeroCoef(i, J, kappa, w, V, in, nXfoilFail, Msg[3]);
    // Written so that a NaN chord is caught as well.
    if (!(double(Sec[i].cF) >= kMinChord)) {
      Sec[i].cF = float(kMinChord);
      ++nChordMin;
    }
    if (in.PropType == 'D' && !(double(Sec[i].cR) >= kMinChord)) {
      Sec[i].cR = float(kMinChord);
      ++nChordMin;
    }
    if (double(Sec[i].Vx) > in.Vcritical) ++nVcrit;
  }
  nSecDone = in.nSec;
  return true;
}

// Without integrated torque (no station outside the hub) the efficiency is
// taken as 0.
void Propeller::RotorPerformance(const Input& in) {
  float CQF = 0, CQR = 0, CTF = 0, CTR = 0;
  Performance(in.PropType, in.nSec, Dspin, CQF, CQR, CTF, CTR);
  const float n2D4 = n * n * Dprop * Dprop * Dprop * Dprop;
  const float n2D5 = n2D4 * Dprop;
  const float n3D5 = n2D5 * n;
  T_F = rho * CTF * n2D4;
  Q_F = rho * CQF * n2D5;
  P_F = 2 * pi * CQF * rho * n3D5;
  if (in.PropType == 'D') {
    T_R = rho * CTR * n2D4;
    Q_R = -CQR * rho * n2D5;
    P_R = 2 * pi * CQR * rho * n3D5;
  } else {
    T_R = Q_R = P_R = 0;
  }
  const float torque = 2 * pi * CQF + 2 * pi * CQR;
  ni = torque != 0 ? (CTF + CTR) * J / torque : 0.0f;
}

int Propeller::J_w_eps(int iref, const Input& in) {
  nJfail = 0;
  nWfail = 0;
  const float R = 0.5f * Dprop;
  const float Pc =
      float(double(P) / (0.5 * double(rho) * double(V) * double(V) * double(V) * double(pi) * double(R) * double(R)));
  const float g = 0.5f * Pc;

  J = Jw;
  K_J(in.nSec, in.Jstep, Jw);
  float wStart = 0.1f;
  float dJ = 0;
  for (int m = 0; m < MaxIter; ++m) {
    // Mass coefficient with its hub term, and the axial loss factor.
    const double jw = Jw;
    kappa = float(-3e-5 * jw * jw * jw + 0.0275 * jw * jw - 0.2962 * jw + 1.0031) - in.Dspin * in.Dspin * Sec[iref].K;
    const double kp = kappa;
    eps = float(0.6679 * kp * kp + 0.3888 * kp - 0.0449);

    // Newton on eps w^3 + (kappa + eps) w^2 + kappa w = g.
    float wOld = wStart, wNew = wStart, dw = 0;
    for (int it = 0; it < MaxIter; ++it) {
      const float f = eps * wOld * wOld * wOld + (kappa + eps) * wOld * wOld + kappa * wOld - g;
      const float fp = 3 * eps * wOld * wOld + 2 * (kappa + eps) * wOld + kappa;
      wNew = wOld - f / fp;
      dw = wNew - wOld;
      if (std::fabs(double(dw)) <= in.dw || !std::isfinite(wNew)) break;
      if (std::fabs(double(dw)) <= FloatResolution(wNew)) {
        NoteResolution(ResolutionNotes, "dw", in.dw, "w", wNew);
        dw = 0;
        break;
      }
      wOld = wNew;
    }
    if (!(std::fabs(double(dw)) <= in.dw)) {
      ++nWfail;
      SetProblem(Msg[0], "w didn't converge!!!\ndw = %f\n\n", dw);
    }
    w = wNew;
    wStart = wNew;
    if (!std::isfinite(w)) break;  // nothing a further pass could mend

    // New wake advance ratio and its tip-loss factors.
    const float JwNew = (1 + w) * J;
    dJ = std::fabs(Jw - JwNew);
    Jw = JwNew;
    K_J(in.nSec, in.Jstep, Jw);
    if (double(dJ) <= in.dJ) return 1;
    if (double(dJ) <= FloatResolution(Jw)) {
      NoteResolution(ResolutionNotes, "dJ", in.dJ, "Jw", Jw);
      return 1;
    }
  }
  if (!(double(dJ) <= in.dJ)) {
    ++nJfail;
    SetProblem(Msg[1], "J didn't converge!!!\ndJ = %f\n\n", dJ);
  }
  return 0;
}

// Trapezoid rule over the stations outside the hub ratio xlim.
void Propeller::Performance(char type, int nSec, float xlim, float& CQF, float& CQR, float& CTF, float& CTR) {
  if (nSec < 2) return;
  int s = 0;
  while (s <= nSec - 2 && !(Sec[s].x > xlim)) ++s;
  for (int j = s; j <= nSec - 2; ++j) {
    const PropSec& a = Sec[j];
    const PropSec& b = Sec[j + 1];
    const float dx = b.x - a.x;
    CQF += 0.5f * (a.dCQdxF + b.dCQdxF) * dx;
    CTF += 0.5f * (a.dCTdxF + b.dCTdxF) * dx;
    if (type == 'D') {
      CQR += 0.5f * (a.dCQdxR + b.dCQdxR) * dx;
      CTR += 0.5f * (a.dCTdxR + b.dCTdxR) * dx;
    }
  }
}

// The design's problems in the order the user reads them.
Problems Propeller::CollectProblems(const std::string& noResult) const {
  Problems list;
  auto add = [&](Problem::Severity severity, const std::string& text) { list.push_back({severity, -1, false, text}); };
  if (nChordMin > 0) add(Problem::Note, "Chords less than 1mm!!!\n\n");
  if (nWfail > 0) add(Problem::Doubtful, Msg[0]);
  if (nJfail > 0) add(Problem::Doubtful, Msg[1]);
  if (JwOutOfRange) {
    char line[kMsgRoom];
    SetProblem(line, "Jw = %f lies outside the tip-loss factor tables, their nearest row was used!!!\n\n", Jw);
    add(Problem::Doubtful, line);
  }
  if (nPfail > 0) add(Problem::Doubtful, Msg[2]);
  if (nVcrit > 0) add(Problem::Doubtful, "Local speed of sound reached!!!\n\n");
  // The stations of the last pass that took the analytical model.
  const Problems fallbacks = Drag ? Drag->PassFallbacks() : Problems();
  if (nXfoilFail > 0 || !fallbacks.empty()) {
    add(Problem::Note, Msg[3]);
    list.insert(list.end(), fallbacks.begin(), fallbacks.end());
  }
  if (!ResolutionNotes.empty()) add(Problem::Note, ResolutionNotes);
  if (!noResult.empty()) add(Problem::NoResult, noResult);
  return list;
}

void Propeller::PrefetchDragPass(int pass, Input& in) {
  // The same Reynolds numbers as AeroCoef works out: OptLoad gives the chord.
  std::vector<SectionQuery> queries;
  for (int i = 0; i < in.nSec; ++i) {
    PropSec& s = Sec[i];
    s.OptLoad(i, B, J, kappa, w, in);
    const double Mach = double(s.Vx) / in.Vcritical;
    const float ReF = s.cF * s.Vx / in.nu;
    queries.push_back({i, false, double(s.x), ReF, Mach, in.cl_F[i]});
    if (in.PropType == 'D') {
      const float ReR = s.Vx * s.cR / in.nu;
      queries.push_back({i, true, double(s.x), ReR, Mach, in.cl_R[i]});
    }
  }
  Drag->Prefetch(queries, [&](int done) {
    if (Progress) Progress->Continue(pass, (done - 1) * in.nSec / int(queries.size()));
  });
}
