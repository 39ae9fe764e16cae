#include "io/CaseAirfoil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

bool NacaDigits(const std::string& code) {
  return (code.size() == 4 || code.size() == 5) &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string AirfoilProblem(const Input& in) {
  if (in.UseNACA) {
    if (!NacaDigits(in.NACA)) return "The NACA designation \"" + std::string(in.NACA) + "\" has to be 4 or 5 digits!";
    return "";
  }
  const std::string& path = in.AirfoilFile;
  if (path.find_first_of("\n\r") != std::string::npos) return "The airfoil file name must not contain a line break!";
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0)
    return "The airfoil file \"" + path + "\" can't be read!";
  return "";
}
