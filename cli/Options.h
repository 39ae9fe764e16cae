// Command line of tirrovel-cli.
#pragma once
#include <string>

struct CliOptions {
  std::string command;  // design, cd-table, example
  std::string caseFile;
  std::string output;   // -o
  std::string saveCase; // --save-case
  std::string obj;      // --obj
  bool help = false;
};

// Fills options from argv; false with error set on a usage error.
bool ParseCli(int argc, char** argv, CliOptions& options, std::string& error);

extern const char* const kCliUsage;
