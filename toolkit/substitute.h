// Filling a text template: every start marker followed by a variable's name
// (and, when given, the end marker) becomes the variable's value.
#pragma once
#include <string>

struct Variables {
  std::string Name;  // with or without the start marker in front
  std::string Value;
};

class Substitute {
 public:
  std::string InFile;
  std::string OutFile;
  char Open = '$';
  char Close = ' ';  // a blank: no end marker
  bool HasClose = false;

  Substitute() {}
  Substitute(std::string inFile, std::string outFile, char open, char close);

  // 1 done, 2 template can't be opened, 3 output can't be created.
  int Insert(int count, Variables* vars);

  // One template line with its references replaced.
  std::string Line(const std::string& line, int count, const Variables* vars) const;
};
