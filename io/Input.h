// The design case: everything the engineer enters, plus the values derived
// from the propeller type. Units are SI; angles in degrees.
#pragma once
#include <string>

constexpr int kMaxStations = 11;

struct Input {
  char FileName[256] = {};  // design data file last read
  bool PflyGiven = false;   // true: TreqPfly is the flight power, false: the thrust
  float TreqPfly = 0;       // [W] or [N]
  char PropType = 0;        // 'S' single, 'D' contra-rotating
  int Blades = 0;           // total over both rotors
  float V = 0;              // flight speed [m/s]
  float n = 0;              // rotational speed [1/s]
  float Dprop = 0;          // propeller diameter [m]
  float Dspin = 0;          // spinner, used as the hub ratio on the r/R scale
  float rho = 0;            // air density [kg/m3]
  float nu = 0;             // kinematic viscosity [m2/s]
  float rR[kMaxStations] = {};
  float alfa_F[kMaxStations] = {};  // [deg]
  float cl_F[kMaxStations] = {};
  float cd_F[kMaxStations] = {};
  float alfa_R[kMaxStations] = {};  // [deg]
  float cl_R[kMaxStations] = {};
  float cd_R[kMaxStations] = {};
  int nSec = 0;          // stations in use, from the type
  float Jstep = 0;       // advance-ratio step of the tip-loss table rows, from the type
  bool AutoCd = false;   // the solver sets alfa and cd of each station
  bool CdXfoil = false;  // drag from XFOIL runs instead of the analytical model
  double dcl_dalfa = 0;  // lift-curve slope [1/rad]
  double A_const = 0, A_exp = 0, A_shift = 0;
  double B_const = 0, B_exp = 0, B_shift = 0;
  double C_const = 0, C_exp = 0, C_shift = 0;
  double ReMin = 0, ReMax = 0, n_Re = 0;
  double CL_Min = 0, CL_Max = 0, n_CL = 0;
  bool UseNACA = false;
  std::string NACA;
  std::string AirfoilFile;
  int MaxIter = 0;
  double dw = 0;
  double dJ = 0;
  double dP = 0;         // [W]
  double Vcritical = 0;  // [m/s]
  bool ShowOutput = false;
  // The engine's shaft power: when given, the thrust or flight power above
  // is found so that the propeller takes this power. Deliver: the design is
  // corrected until its analysed blade meets the requirement.
  bool ShaftGiven = false;
  float Pshaft = 0;  // [W]
  bool Deliver = false;
};

// The case the main window starts with.
Input DefaultInput();

// Stores a file name, cut to the room of FileName.
void SetFileName(Input& in, const std::string& path);
