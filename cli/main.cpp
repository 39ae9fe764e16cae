// tirrovel-cli: propeller designs without the window.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/Options.h"
#include "cli/StudyCommands.h"
#include "io/DataFile.h"
#include "io/Report.h"
#include "solver/Compute.h"
#include "solver/Validate.h"
#include "toolkit/notify.h"
#include "toolkit/textfile.h"
#include "view3d/ObjExport.h"
#include "xfoil/Batch.h"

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

void Error(const std::string& text) {
  std::cerr << "tirrovel-cli: " << text;
  if (text.empty() || text.back() != '\n') std::cerr << '\n';
}

// Writes to the file, or to standard output when the path is "-".
bool Save(const std::string& path, const std::string& text, const char* what) {
  if (path == "-") {
    std::cout << text << std::flush;
    return bool(std::cout);
  }
  std::string error;
  if (SaveTextFile(path, text, &error)) return true;
  Error(std::string("can't write ") + what + " \"" + path + "\": " + error);
  return false;
}

bool LoadCase(const std::string& path, Input& in) {
  in = DefaultInput();
  return path.empty() || ReadInputData(path.c_str(), in);
}

int Design(const CliOptions& o) {
  Input in;
  if (!LoadCase(o.caseFile, in)) return kExitRefused;
  const std::string problem = DesignProblem(in);
  if (!problem.empty()) {
    Error(problem);
    return kExitRefused;
  }
  static Propeller prop;  // large: keep it off the stack
  static Param params[kParams];
  TerminalProgress progress;
  if (isatty(STDERR_FILENO)) prop.Progress = &progress;
  XfoilCache cache(XfoilCache::DefaultPath());
  prop.Xfoil.Jobs = o.jobs > 0 ? o.jobs : ProcessorCount();
  prop.Xfoil.Cache = o.noCache ? nullptr : &cache;
  prop.Xfoil.Polars = o.polars;
  ComputeDesign(in, prop, params);
  prop.Progress = nullptr;
  std::string report;
  Output(in, params, report, prop);
  if (o.output.empty() || o.output == "-") std::cout << report << std::flush;
  else if (!Save(o.output, report + "\n", "the report")) return kExitRefused;
  if (!o.saveCase.empty() && !Save(o.saveCase, DataFileText(in), "the case")) return kExitRefused;
  if (!o.obj.empty() && !Save(o.obj, BladesObj(in, prop), "the blades")) return kExitRefused;
  return prop.Doubtful() ? kExitDoubtful : kExitDone;
}

int DragTable(const CliOptions& o) {
  Input in;
  if (!LoadCase(o.caseFile, in)) return kExitRefused;
  std::string text, error;
  if (!DragTableText(in, text, error)) {
    Error(error);
    return kExitRefused;
  }
  return Save(o.output, text, "the drag table") ? kExitDone : kExitRefused;
}

int Example(const CliOptions& o) {
  Input in = DefaultInput();
  const float* rR = StationList(in.PropType, in.Blades);
  std::copy(rR, rR + kMaxStations, in.rR);  // a reader sees where each station lies
  const std::string text = DataFileText(in);
  return Save(o.output.empty() ? "-" : o.output, text, "the case") ? kExitDone : kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
  notify::SetSink([](notify::Kind, const std::string& text) { Error(text); });
  CliOptions o;
  std::string error;
  if (!ParseCli(argc, argv, o, error)) {
    Error(error);
    std::cerr << "Try 'tirrovel-cli " << (o.command.empty() || error.rfind("unknown command", 0) == 0 ? "" : o.command + " ")
              << "--help' for more information.\n";
    return kExitUsage;
  }
  if (o.version) {
    std::cout << "tirrovel-cli " TIRROVEL_VERSION "\n";
    return kExitDone;
  }
  if (o.help) {
    std::cout << CliUsage(o.command);
    return kExitDone;
  }
  if (o.command == "design") return Design(o);
  if (o.command == "cd-table") return DragTable(o);
  if (o.command == "study") return StudyCommand(o);
  if (o.command == "merge") return MergeCommand(o);
  return Example(o);
}
