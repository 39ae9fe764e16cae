#include "io/CaseAirfoil.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "base/textfile.h"
#include "io/AirfoilLibrary.h"

bool NacaDigits(const std::string& code) {
  return (code.size() == 4 || code.size() == 5) &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string NacaCode(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
  if (first == std::string::npos) return "";
  std::string code = text.substr(first, last - first + 1);
  if (code.size() > 4 && strncasecmp(code.c_str(), "NACA", 4) == 0) {
    const size_t digits = code.find_first_not_of(" \t-", 4);
    if (digits != std::string::npos && NacaDigits(code.substr(digits))) return code.substr(digits);
  }
  return code;
}

namespace {

// Why a designation of 4 or 5 digits names no section of its series.
std::string NacaProblem(const std::string& code) {
  const auto digit = [&](size_t i) { return code[i] - '0'; };
  const int thickness = std::stoi(code.substr(code.size() - 2));
  const std::string named = "The NACA designation \"" + code + "\" ";
  if (thickness < 1 || thickness > 40)
    return named + "gives a thickness of " + std::to_string(thickness) + " %: sections from 1 to 40 % are taken!";
  if (code.size() == 4 && digit(0) > 0 && digit(1) == 0)
    return named + "has camber but no position of it (the second digit)!";
  if (code.size() == 5 && (digit(0) != 2 || digit(1) < 1 || digit(1) > 5 || digit(2) > 1 || code.substr(1, 2) == "11"))
    return named + "is no 5-digit section: the mean lines are 210 to 250 and the reflexed 221 to 251!";
  return "";
}

// How many lines of the file hold a pair of numbers.
int CoordinateLines(const std::string& path) {
  std::ifstream file(path);
  int count = 0;
  double x, y;
  for (std::string line; count < kLeastAirfoilPoints && std::getline(file, line);)
    if (std::sscanf(line.c_str(), "%lf %lf", &x, &y) == 2 || std::sscanf(line.c_str(), "%lf,%lf", &x, &y) == 2) ++count;
  return count;
}

}  // namespace

std::string AirfoilProblem(const Input& in) {
  if (in.UseNACA) {
    if (!NacaDigits(in.NACA)) return "The NACA designation \"" + std::string(in.NACA) + "\" has to be 4 or 5 digits!";
    return NacaProblem(in.NACA);
  }
  const std::string path = AirfoilPath(in);
  if (path.find_first_of("\n\r") != std::string::npos) return "The airfoil file name must not contain a line break!";
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) {
    std::string problem = "The airfoil file \"" + path + "\" can't be read!";
    // A bare name (no folder, no extension) was meant as a library one.
    if (path.find_first_of("/.") == std::string::npos && ::stat(path.c_str(), &st) != 0) {
      problem += " Nor is it a NACA designation or a library airfoil; the nearest library names: ";
      const std::vector<std::string> nearest = NearestAirfoilNames(path);
      for (size_t i = 0; i < nearest.size(); ++i) problem += (i ? ", \"" : "\"") + nearest[i] + "\"";
      problem += " (tirrovel-cli airfoils lists them all).";
    }
    return problem;
  }
  const int points = CoordinateLines(path);
  if (points < kLeastAirfoilPoints)
    return "The airfoil file \"" + path + "\" holds " + std::to_string(points) + " points: an airfoil needs at least " +
           std::to_string(kLeastAirfoilPoints) + "!";
  return "";
}

void SetAirfoil(const std::string& airfoil, Input& in) {
  in.UseNACA = NacaDigits(NacaCode(airfoil));
  (in.UseNACA ? in.NACA : in.AirfoilFile) = in.UseNACA ? NacaCode(airfoil) : airfoil;
}

std::string AirfoilPath(const Input& in) {
  struct stat st;
  const std::string& named = in.AirfoilFile;
  if (named.find('/') != std::string::npos || ::stat(named.c_str(), &st) == 0) return named;
  const std::string library = LibraryAirfoilPath(named);
  return library.empty() ? named : library;
}

std::string AirfoilForAnotherFolder(const std::string& airfoil) {
  Input in;
  SetAirfoil(airfoil, in);
  if (in.UseNACA || AirfoilPath(in) != in.AirfoilFile) return airfoil;
  return AbsolutePath(airfoil);
}

std::string AirfoilName(const Input& in) { return in.UseNACA ? "NACA " + in.NACA : in.AirfoilFile; }
