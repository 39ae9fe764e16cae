#include "base/Gnuplot.h"

#include "base/process.h"

std::string GnuplotString(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    if (c == '\n' || c == '\r') c = ' ';  // a line end would end the command
    out += c;
  }
  return out + "'";
}

std::string GnuplotOutput(const std::string& path, int width, int height) {
  const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
  return std::string("set terminal ") + (png ? "pngcairo" : "svg") + " size " + std::to_string(width) + "," +
         std::to_string(height) + " font ',10'\nset output " + GnuplotString(path) + "\n";
}

bool RunGnuplot(const std::string& script, const std::string& what, std::string& error) {
  const ProcessResult run = RunShell("gnuplot", script, 60);
  if (run.Ok()) return true;
  error = "gnuplot could not draw " + what + " (" + run.Describe() + ")";
  return false;
}
