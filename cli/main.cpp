// tirrovel-cli: propeller designs without the window.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "cli/Options.h"
#include "io/DataFile.h"
#include "io/Report.h"
#include "solver/Compute.h"
#include "solver/Validate.h"
#include "toolkit/notify.h"
#include "toolkit/textfile.h"
#include "view3d/ObjExport.h"

namespace {

// Shows which XFOIL run a design is at, on a terminal only.
class TerminalProgress : public DesignProgress {
 public:
  bool Continue(int pass, int station) override {
    std::fprintf(stderr, "\rXfoil: pass %d, station %d   ", pass + 1, station + 1);
    std::fflush(stderr);
    shown_ = true;
    return true;
  }
  ~TerminalProgress() override {
    if (shown_) std::fputs("\r                                  \r", stderr);
  }

 private:
  bool shown_ = false;
};

bool Save(const std::string& path, const std::string& text, const char* what) {
  std::string error;
  if (SaveTextFile(path, text, &error)) return true;
  std::cerr << "tirrovel-cli: can't write " << what << " \"" << path << "\": " << error << "\n";
  return false;
}

bool LoadCase(const std::string& path, Input& in) {
  in = DefaultInput();
  return path.empty() || ReadInputData(path.c_str(), in);
}

int Design(const CliOptions& o) {
  Input in;
  if (!LoadCase(o.caseFile, in)) return 1;
  const std::string problem = DesignProblem(in);
  if (!problem.empty()) {
    std::cerr << problem << "\n";
    return 1;
  }
  static Propeller prop;  // large: keep it off the stack
  static Param params[kParams];
  TerminalProgress progress;
  if (isatty(STDERR_FILENO)) prop.Progress = &progress;
  ComputeDesign(in, prop, params);
  prop.Progress = nullptr;
  std::string report;
  Output(in, params, report, prop);
  if (o.output.empty()) std::cout << report << std::flush;
  else if (!Save(o.output, report + "\n", "the report")) return 1;
  if (!o.saveCase.empty() && !WriteInputData(o.saveCase.c_str(), in)) return 1;
  if (!o.obj.empty() && !Save(o.obj, BladesObj(in, prop), "the blades")) return 1;
  return 0;
}

int DragTable(const CliOptions& o) {
  Input in;
  if (!LoadCase(o.caseFile, in)) return 1;
  std::string text, error;
  if (!DragTableText(in, text, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return Save(o.output, text, "the drag table") ? 0 : 1;
}

int Example(const CliOptions& o) {
  const Input in = DefaultInput();
  if (o.output.empty()) {
    std::cout << DataFileText(in);
    return 0;
  }
  return WriteInputData(o.output.c_str(), in) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  notify::SetSink([](notify::Kind, const std::string& text) {
    std::cerr << text;
    if (text.empty() || text.back() != '\n') std::cerr << '\n';
  });
  CliOptions o;
  std::string error;
  if (!ParseCli(argc, argv, o, error)) {
    std::cerr << "tirrovel-cli: " << error << "\n" << kCliUsage;
    return 2;
  }
  if (o.help) {
    std::cout << kCliUsage;
    return 0;
  }
  if (o.command == "design") return Design(o);
  if (o.command == "cd-table") return DragTable(o);
  return Example(o);
}
