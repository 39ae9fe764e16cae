// One radius station in one design pass: flow angles, optimum load and chord
// (OptLoad), then section speed, Reynolds numbers, blade angles and the
// gradients of the thrust and torque coefficients (AeroCoef).
#include <cmath>

#include "base/Constants.h"
#include "solver/Propeller.h"

namespace {

// Torque and thrust coefficient gradients of one rotor at radius x, from its
// load sigcl, velocity ratio G, flow angle fi and drag-to-lift ratio e.
void Gradients(float sigcl, float G, float fi, float tanfi, float e, float x, double q, float& dCQdx, float& dCTdx) {
  dCQdx = float(double(sigcl) * q * double(G) * double(G) * std::cos(double(fi)) * (double(e) + double(tanfi)) *
                double(x) * double(x));
  dCTdx = dCQdx * 2 * (1 - tanfi * e) / ((e + tanfi) * x);
}
}  // namespace

void PropSec::UndisturbedFlow(float J, float V) {
  if (flowKnown_ && flowJ_ == J && flowX_ == x && flowV_ == V) return;
  const float pix = pi * x;
  fi0 = float(std::atan(double(J / pix)));
  sinFi0_ = std::sin(double(fi0));
  cosFi0_ = std::cos(double(fi0));
  const float ratio = pi * x / J;
  Vx = float(double(V) * std::sqrt(double(1 + ratio * ratio)));
  flowJ_ = J;
  flowX_ = x;
  flowV_ = V;
  flowKnown_ = true;
}

// Inputs: station i, total blade count B (of both rotors of a pair), advance ratio J, mass coefficient
// kappa, displacement velocity ratio w; reads rR, cl and the station's K.
void PropSec::OptLoad(int i, int B, float J, float kappa, float w, Input& in) {
  pi = kPiF;
  x = in.rR[i];
  r = float(0.5 * double(in.Dprop) * double(x));
  const float pix = pi * x;
  tanfi = float((1 + 0.5 * double(w)) * double(J) / double(pix));
  UndisturbedFlow(J, in.V);

  // Flow angle tangents; the rear rotor sees the front rotor's swirl.
  const bool contra = in.PropType == 'D';
  if (!contra) {
    tanfiF = float((1 + 0.5 * double(w)) * double(J) / kPiFloat / double(x));
    tanfiR = 0;
  } else {
    const double F = 0.5 * double(kappa) * double(tanfi) * double(tanfi);
    tanfiF = float((1 + 0.5 * double(w) * (1 + F)) * double(J) / kPiFloat / double(x));
    tanfiR = float((1 + 0.5 * double(w) * (1 - F)) * double(J) / kPiFloat / double(x));
  }
  fiF = float(std::atan(double(tanfiF)));
  fiFdeg = 180 * fiF / pi;
  if (contra) {
    fiR = float(std::atan(double(tanfiR)));
    fiRdeg = 180 * fiR / pi;
  } else {
    fiR = fiRdeg = 0;
  }

  // Optimum load sigma*cl.
  const double s = sinFi0_;
  const double c = cosFi0_;
  if (!contra) {
    const float load = 2 * K * w * (1 + w);
    sigclF = float(double(load) * s * s / ((1 + 0.5 * double(w) * c * c) * (1 + 0.5 * double(w)) * c));
  } else {
    const double N = double((1 + w) * J * w) * s * double(K);
    sigclF = float(N / ((1 + 0.25 * double(kappa) * double(w) * s * s) * double(pix)));
    sigclR = float(N / ((1 + 0.75 * double(kappa) * double(w) * s * s) * double(pix)));
  }

  // Chords from the load and the section lift coefficient. Each rotor's load
  // is carried by that rotor's blades: half of a pair's B.
  const int Bk = contra ? B / 2 : B;
  cF = 2 * sigclF * pi * r / (in.cl_F[i] * Bk);
  if (contra) cR = 2 * sigclR * pi * r / (in.cl_R[i] * Bk);
}

// Inputs: as OptLoad, plus the flight speed V; with AutoCd it sets the
// station's alfa and cd in the case. nXfoilFail and msg go to CDmin.
void PropSec::AeroCoef(int i, float J, float kappa, float w, float V, Input& in, int& nXfoilFail, char* msg) {
  const bool contra = in.PropType == 'D';
  UndisturbedFlow(J, V);  // sets Vx
  ReF = cF * Vx / in.nu;
  if (contra) ReR = Vx * cR / in.nu;

  if (in.AutoCd) {
    in.alfa_F[i] = float(double(in.cl_F[i]) / in.dcl_dalfa * 180 / kPi);
    in.cd_F[i] = float(CDmin(ReF, in.cl_F[i], in.alfa_F[i], in, i, nXfoilFail, msg));
    if (contra) {
      in.alfa_R[i] = float(double(in.cl_R[i]) / in.dcl_dalfa * 180 / kPi);
      askingRear_ = true;
      in.cd_R[i] = float(CDmin(ReR, in.cl_R[i], in.alfa_R[i], in, i, nXfoilFail, msg));
      askingRear_ = false;
    }
  }

  betaF = fiFdeg + in.alfa_F[i];
  const float eF = in.cd_F[i] / in.cl_F[i];
  const double s = sinFi0_;
  const double c = cosFi0_;
  const double q = double(pi) * 0.125 * double(J) * double(J);
  if (!contra) {
    const float GF = float((1 + 0.5 * double(w) * c * c) / s);
    Gradients(sigclF, GF, fiF, tanfiF, eF, x, q, dCQdxF, dCTdxF);
    return;
  }
  betaR = fiRdeg + in.alfa_R[i];
  const float eR = in.cd_R[i] / in.cl_R[i];
  const float GF = float((1 + 0.25 * double(kappa) * double(w) * s * s) / s);
  const float GR = float((1 + 0.75 * double(kappa) * double(w) * s * s) / s);
  Gradients(sigclF, GF, fiF, tanfiF, eF, x, q, dCQdxF, dCTdxF);
  Gradients(sigclR, GR, fiR, tanfiR, eR, x, q, dCQdxR, dCTdxR);
}
