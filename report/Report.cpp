/*
 * Writes a finished design as tab-separated text: the inputs, two result tables per station, then
 * totals and coefficients. Output clears the caller's string and then appends to it in reading
 * order, with Add formatting the numbers. It computes only unit conversions, sums and the
 * dimensionless coefficients; the rest is read from the case and the solver.
 */
#include "report/Report.h"

#include <cstdarg>
#include <cstdio>

namespace {

// printf into the growing text; no length limit.
__attribute__((format(printf, 2, 3))) void Add(std::string& text, const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass over the same arguments needs its own copy,
  // taken beforehand.
  va_list again;
  va_copy(again, args);
  int len = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  // A negative length is a formatting error; nothing is appended, but the copy must still be
  // ended.
  if (len < 0) {
    va_end(again);
    return;
  }
  // A length of 511 still fits with its terminator; 512 would be cut and takes the other branch.
  if (static_cast<size_t>(len) < sizeof small) {
    text.append(small, static_cast<size_t>(len));
  } else {
    size_t old = text.size();
    // One extra character makes room for the terminator vsnprintf writes. For a length of 600 the
    // text grows by 601 and is then cut back by one.
    text.resize(old + static_cast<size_t>(len) + 1);
    std::vsnprintf(&text[old], static_cast<size_t>(len) + 1, format, again);
    text.resize(old + static_cast<size_t>(len));
  }
  va_end(again);
}

}  // namespace

void Output(Input in, Param* /*params*/, std::string& print, Propeller& prop) {
  std::string& t = print;
  t.clear();
  // A single rotor gets dashes in the rear columns, so rows keep the same number of fields under
  // the shared headings.
  const bool contra = in.PropType == 'D';

  Add(t, "Input:\t%s\n\n", in.FileName);
  if (in.PflyGiven)
    Add(t, "P = %.2f W\n", double(in.TreqPfly));
  else
    Add(t, "T = %.2f N\n", double(in.TreqPfly));
  Add(t, "%c%i\n\n", in.PropType, in.Blades);
  t += "V[m/s]\tn[1/s]\tD[m]\txo[-]\tro[kg/m3]\tmi[m2/s]\n";
  Add(t, "%.2f\t%.0f\t%.3f\t%.3f\t%.3f\t\t%f\n", double(in.V), double(in.n), double(in.Dprop), double(in.Dspin),
      double(in.rho), double(in.nu));

  t += "\nx\tAlfaF\tclF\tcdF\tAlfaR\tclR\tcdR\n";
  for (int i = 0; i < in.nSec; ++i) {
    if (contra)
      Add(t, "%.2f\t%.2f\t%.3f\t%.3f\t%.2f\t%.3f\t%.3f\t\n", double(in.rR[i]), double(in.alfa_F[i]), double(in.cl_F[i]),
          double(in.cd_F[i]), double(in.alfa_R[i]), double(in.cl_R[i]), double(in.cd_R[i]));
    else
      Add(t, "%.2f\t%.2f\t%.3f\t%.3f\t  -\t  -\t  -\n", double(in.rR[i]), double(in.alfa_F[i]), double(in.cl_F[i]),
          double(in.cd_F[i]));
  }

  t += "\nResults:\n\n";
  t += "x\tr\tK\ttanfiF\ttanfiR\tfiF\tfiR\tfiF\tfiR\tsigclF\tsigclR\tcF\tcR\n";
  t += "[-]\t[m]\t[-]\t[-]\t[-]\t[rad]\t[rad]\t[deg]\t[deg]\t[-]\t[-]\t[m]\t[m]\n";
  for (int i = 0; i < in.nSec; ++i) {
    const PropSec& s = prop.Sec[i];
    if (contra)
      Add(t, "%.2f\t%.3f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.1f\t%.1f\t%.3f\t%.3f\t%.3f\t%.3f\t\n", double(s.x),
          double(s.r), double(s.K), double(s.tanfiF), double(s.tanfiR), double(s.fiF), double(s.fiR), double(s.fiFdeg),
          double(s.fiRdeg), double(s.sigclF), double(s.sigclR), double(s.cF), double(s.cR));
    else
      Add(t, "%.2f\t%.3f\t%.2f\t%.2f\t  - \t%.2f\t  - \t%.1f\t  - \t%.3f\t  - \t%.3f\t  - \t\n", double(s.x),
          double(s.r), double(s.K), double(s.tanfiF), double(s.fiF), double(s.fiFdeg), double(s.sigclF), double(s.cF));
  }

  t += "\nx\tr\tVx\tReF\tReR\tbetaF\tbetaR\tcF\tcR\n";
  t += "[-]\t[mm]\t[m/s]\t[-]\t[-]\t[deg]\t[deg]\t[mm]\t[mm]\n";
  // This table repeats radius and chord in millimetres: a chord of 0.085 m prints as 85.
  for (int i = 0; i < in.nSec; ++i) {
    const PropSec& s = prop.Sec[i];
    if (contra)
      Add(t, "%.2f\t%.0f\t%.2f\t%.0f\t%.0f\t%.2f\t%.2f\t%.0f\t%.0f\t\n", double(s.x), 1000 * double(s.r), double(s.Vx),
          double(s.ReF), double(s.ReR), double(s.betaF), double(s.betaR), 1000 * double(s.cF), 1000 * double(s.cR));
    else
      Add(t, "%.2f\t%.0f\t%.2f\t%.0f\t  - \t%.2f\t  - \t%.0f\t  - \t\n", double(s.x), 1000 * double(s.r), double(s.Vx),
          double(s.ReF), double(s.betaF), 1000 * double(s.cF));
  }

  const double V = prop.V, n = prop.n, rho = prop.rho, D = prop.Dprop;
  Add(t, "\nV   = %.2f\t\tm/s\t-->\t%.3f\t\tkm/h\n", V, V * 3.6);
  // Dividing by 9.81 expresses the thrust as the mass whose weight equals it.
  Add(t, "Treq =\t%.3f\t\tN\t-->\t%.3f\t\tkg\n", double(prop.Treq), double(prop.Treq) / 9.81);
  Add(t, "Preq =\t%.3f\t\tW\n", double(prop.Preq));
  Add(t, "\nn=\t%.3f\t\tobr/s\t-->\t%.3f\t\tobr/min\n", n, n * 60);
  Add(t, "J=\t%.3f\t\t[-]\n", double(prop.J));
  Add(t, "Jw=\t%.3f\t\t[-]\n", double(prop.Jw));
  Add(t, "w=\t%.3f\t\t[-]\n", double(prop.w));
  Add(t, "\nk'=\t%.3f\t\t[-]\n", double(prop.kappa));
  Add(t, "eps'=\t%.3f\t\t[-]\n", double(prop.eps));
  t += "\n\tF\tR\tTotal\n";
  // The units of force, torque and power that make the coefficients dimensionless. With rho 1.2, n
  // 20 and D 2, a is 7680, b 15360 and c 307200, so a thrust of 1536 N gives CT 0.2. All three of
  // rho, n and D must be nonzero.
  const double a = rho * n * n * D * D * D * D;
  const double b = a * D;
  const double c = b * n;
  // The solver stores the rear torque with its sign reversed, so for a contra-rotating pair the
  // total Q is the net torque, near zero when the rotors balance. The powers carry no such
  // reversal and add up.
  const double TF = prop.T_F, TR = prop.T_R, QF = prop.Q_F, QR = prop.Q_R, PF = prop.P_F, PR = prop.P_R;
  Add(t, "CT=\t%.3f\t%.3f\t%.3f\t\t[-]\n", TF / a, TR / a, (TF + TR) / a);
  Add(t, "CQ=\t%.3f\t%.3f\t%.3f\t\t[-]\n", QF / b, QR / b, (QF + QR) / b);
  Add(t, "CP=\t%.3f\t%.3f\t%.3f\t\t[-]\n", PF / c, PR / c, (PF + PR) / c);
  Add(t, "T=\t%.3f\t%.3f\t%.3f\t\t[N]\n", TF, TR, TF + TR);
  Add(t, "Q=\t%.3f\t%.3f\t%.3f\t\t[Nm]\n", QF, QR, QF + QR);
  Add(t, "P=\t%.3f\t%.3f\t%.3f\t\t[W]\n", PF, PR, PF + PR);
  Add(t, "\nni=\t%.3f\t\t[-]\n", double(prop.ni));
}
