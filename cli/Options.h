// Command line of tirrovel-cli.
#pragma once
#include <string>

struct CliOptions {
  std::string command;  // design, cd-table, example
  std::string caseFile;
  std::string output;   // -o ("-": standard output)
  std::string saveCase; // --save-case
  std::string obj;      // --obj
  int jobs = 0;         // --jobs: XFOIL runs at a time (0: one per processor)
  bool noCache = false; // --no-cache: every XFOIL point runs XFOIL
  bool help = false;    // --help: the command's usage, or the whole usage without one
  bool version = false; // --version
};

// Fills options from argv; false with a one-line error on a usage error.
bool ParseCli(int argc, char** argv, CliOptions& options, std::string& error);

// The usage of one command, or of all when command is empty or unknown.
std::string CliUsage(const std::string& command);

// Exit statuses, as the usage and the manual page list them.
enum ExitStatus {
  kExitDone = 0,      // done without problems
  kExitRefused = 1,   // case refused, file unreadable or unwritable
  kExitUsage = 2,     // usage error
  kExitDoubtful = 3,  // the design finished, but its numbers are doubtful
};
