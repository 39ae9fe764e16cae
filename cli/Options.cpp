#include "cli/Options.h"

#include <cstring>

const char* const kCliUsage =
    "Usage:\n"
    "  tirrovel-cli design [CASE.dat] [-o REPORT] [--save-case OUT.dat] [--obj BLADES.obj]\n"
    "      Designs the case (the built-in default case without CASE) and prints\n"
    "      the report, or writes it to REPORT. --save-case writes the case after\n"
    "      the design, --obj the blades as a Wavefront OBJ file in metres.\n"
    "  tirrovel-cli cd-table [CASE.dat] -o FILE\n"
    "      Writes the analytical drag model table of the case.\n"
    "  tirrovel-cli example [-o FILE]\n"
    "      Writes the default case as a design data file.\n"
    "  tirrovel-cli --help\n"
    "Exit status: 0 done, 1 case refused or unreadable, 2 usage error.\n";

bool ParseCli(int argc, char** argv, CliOptions& o, std::string& error) {
  int i = 1;
  if (i < argc && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)) {
    o.help = true;
    return true;
  }
  if (i >= argc) {
    error = "no command given";
    return false;
  }
  o.command = argv[i++];
  if (o.command != "design" && o.command != "cd-table" && o.command != "example") {
    error = "unknown command \"" + o.command + "\"";
    return false;
  }
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* value = nullptr;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      return true;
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
    if (!arg.empty() && arg[0] == '-') {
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
    error = "cd-table needs -o FILE";
    return false;
  }
  return true;
}
