#include "cli/Options.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Command {
  const char* name;
  const char* usage;
};

const Command kCommands[] = {
    {"design",
     "  tirrovel-cli design [CASE.dat] [-o REPORT] [--save-case OUT.dat] [--obj BLADES.obj]\n"
     "                     [--jobs N] [--no-cache]\n"
     "      Designs the case (the built-in default case without CASE) and prints\n"
     "      the report, or writes it to REPORT. --save-case writes the case after\n"
     "      the design, --obj the blades as a Wavefront OBJ file in metres.\n"
     "      With XFOIL drag, --jobs runs N XFOIL analyses at a time (default: one\n"
     "      per processor) and --no-cache runs XFOIL for every point instead of\n"
     "      taking the points found before from the cache.\n"},
    {"cd-table",
     "  tirrovel-cli cd-table [CASE.dat] -o FILE\n"
     "      Writes the analytical drag model table of the case.\n"},
    {"example",
     "  tirrovel-cli example [-o FILE]\n"
     "      Writes the default case as a design data file.\n"},
};

const char* const kCommon =
    "  -o - writes to standard output.\n"
    "Exit status: 0 done without problems, 1 case refused or a file unreadable or\n"
    "unwritable, 2 usage error, 3 the design finished but its numbers are doubtful\n"
    "(w, J or P did not converge, the local speed of sound was reached, or Jw lies\n"
    "outside the tip-loss tables); the report is still written.\n";

const Command* Find(const std::string& name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

bool Is(const char* arg, const char* longName, const char* shortName) {
  return std::strcmp(arg, longName) == 0 || std::strcmp(arg, shortName) == 0;
}

}  // namespace

std::string CliUsage(const std::string& command) {
  std::string text = "Usage:\n";
  if (const Command* c = Find(command)) return text + c->usage + kCommon;
  for (const Command& c : kCommands) text += c.usage;
  text += "  tirrovel-cli --help | --version\n";
  text += "  tirrovel-cli COMMAND --help shows the usage of one command.\n";
  return text + kCommon;
}

bool ParseCli(int argc, char** argv, CliOptions& o, std::string& error) {
  int i = 1;
  if (i < argc && Is(argv[i], "--help", "-h")) {
    o.help = true;
    return true;
  }
  if (i < argc && Is(argv[i], "--version", "-V")) {
    o.version = true;
    return true;
  }
  if (i >= argc) {
    error = "no command given";
    return false;
  }
  o.command = argv[i++];
  if (!Find(o.command)) {
    error = "unknown command \"" + o.command + "\"";
    return false;
  }
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* value = nullptr;
    if (Is(argv[i], "--help", "-h")) {
      o.help = true;
      return true;
    }
    if (arg == "--no-cache" && o.command == "design") {
      o.noCache = true;
      continue;
    }
    if (arg == "--jobs" && o.command == "design") {
      const char* v = i + 1 < argc ? argv[++i] : "";
      char* end = nullptr;
      const long n = std::strtol(v, &end, 10);
      if (!*v || *end || n < 1 || n > 256) {
        error = "--jobs needs a number of runs from 1 to 256";
        return false;
      }
      o.jobs = int(n);
      continue;
    }
    if (arg == "-o") value = &o.output;
    else if (arg == "--save-case" && o.command == "design") value = &o.saveCase;
    else if (arg == "--obj" && o.command == "design") value = &o.obj;
    if (value) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = arg + " needs a file name";
        return false;
      }
      *value = argv[++i];
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option \"" + arg + "\" for " + o.command;
      return false;
    }
    if (o.command == "example" || !o.caseFile.empty()) {
      error = "unexpected argument \"" + arg + "\"";
      return false;
    }
    o.caseFile = arg;
  }
  if (o.command == "cd-table" && o.output.empty()) {
    error = "cd-table needs -o FILE (- for standard output)";
    return false;
  }
  return true;
}
