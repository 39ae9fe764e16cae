#include "toolkit/externalExe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

int Call(const std::string& command) { return std::system(command.c_str()); }

std::string PipeCommand(const char* program, const char* input, const char* output) {
  std::string command = program;
  if (std::strcmp(input, " ") != 0) command += std::string(" < ") + input;
  if (std::strcmp(output, " ") != 0) command += std::string(" > ") + output;
  return command;
}

int Pipe(const char* program, const char* input, const char* output, char* text, const char* mode) {
  const std::string command = PipeCommand(program, input, output);
  std::cout << command << "\n" << std::flush;
  FILE* pipe = popen(command.c_str(), mode);
  if (!pipe) {
    std::cout << "Pipe error!!!" << std::endl;
    return -1;
  }
  if (std::strcmp(mode, "w") == 0) {
    std::fputs(text, pipe);
    std::fputc('\n', pipe);
  } else if (std::strcmp(mode, "r") == 0) {
    if (!std::fgets(text, 8, pipe)) text[0] = '\0';
  }
  std::fflush(pipe);
  pclose(pipe);
  return 1;
}
