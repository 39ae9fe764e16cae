// Running other programs: a shell command, or a program behind a pipe.
#pragma once
#include <string>

// Runs command through the shell; returns system()'s result.
int Call(const std::string& command);

// The command line Pipe runs: program, then " < input" unless input is a
// single blank, then " > output" unless output is a single blank.
std::string PipeCommand(const char* program, const char* input, const char* output);

// Runs the command through a pipe opened with mode. Mode "w" writes text and
// a line end to it; mode "r" reads at most 7 characters, up to a line end,
// into text (room for 8). Returns 1, or -1 when the pipe can't be opened.
int Pipe(const char* program, const char* input, const char* output, char* text, const char* mode);
