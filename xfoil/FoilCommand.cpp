#include "xfoil/FoilCommand.h"

#include "base/textfile.h"
#include "io/CaseAirfoil.h"

bool AirfoilCommand(const Input& in, std::string& command, std::string& why) {
  why = AirfoilProblem(in);
  if (!why.empty()) return false;
  // XFOIL runs in a folder of its own: a relative path is the working folder's.
  command = in.UseNACA ? "NACA " + in.NACA : "LOAD " + AbsolutePath(AirfoilPath(in));
  return true;
}

std::string AirfoilContent(const Input& in) {
  std::string text;
  if (!in.UseNACA) LoadTextFile(AirfoilPath(in), text, nullptr, 1u << 20);
  return text;
}
