#include "toolkit/substitute.h"

#include <fstream>

Substitute::Substitute(std::string inFile, std::string outFile, char open, char close)
    : InFile(std::move(inFile)), OutFile(std::move(outFile)), Open(open), Close(close), HasClose(close != ' ') {}

std::string Substitute::Line(const std::string& line, int count, const Variables* vars) const {
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t mark = line.find(Open, pos);
    if (mark == std::string::npos) {
      out.append(line, pos, std::string::npos);
      return out;
    }
    out.append(line, pos, mark - pos);
    const size_t nameStart = mark + 1;
    const Variables* match = nullptr;
    for (int v = 0; v < count && !match; ++v) {
      const std::string& name = vars[v].Name;
      if (line.compare(nameStart, name.size(), name) != 0) continue;
      if (HasClose && (nameStart + name.size() >= line.size() || line[nameStart + name.size()] != Close)) continue;
      match = &vars[v];
    }
    if (!match) {
      // Nothing matches: the marker stays as it is and the scan goes on after it.
      out += Open;
      pos = nameStart;
      continue;
    }
    out += match->Value;
    pos = nameStart + match->Name.size() + (HasClose ? 1 : 0);
  }
}

int Substitute::Insert(int count, Variables* vars) {
  for (int v = 0; v < count; ++v)
    if (!vars[v].Name.empty() && vars[v].Name[0] == Open) vars[v].Name.erase(0, 1);
  std::ifstream in(InFile);
  if (!in) return 2;
  std::ofstream out(OutFile, std::ios::trunc);
  if (!out) return 3;
  // Reading stops only at the template's end, so a final line end yields one
  // more (empty) line.
  std::string line;
  while (!in.eof()) {
    std::getline(in, line);
    out << Line(line, count, vars) << '\n';
    line.clear();
  }
  return 1;
}
