#include "toolkit/convert.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <vector>

#include "toolkit/itoa.h"

namespace {

// strtod follows LC_NUMERIC; read through a classic-locale stream instead so
// that "0.5" means one half whatever locale the user runs.
double ClassicStrtod(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' || *s == '\v') ++s;
  std::istringstream is(s);
  is.imbue(std::locale::classic());
  double d = 0;
  if (!(is >> d)) {
    // The stream refuses what strtod accepts only for out-of-range values;
    // for those strtod gives +-HUGE_VAL or 0.
    return std::strtod(s, nullptr);
  }
  return d;
}

}  // namespace

int Ch2int(char c) { return c - '0'; }

char int2Ch(int i) { return static_cast<char>(i + '0'); }

std::string Ch2Str(char c, int count) { return std::string(count > 0 ? count : 0, c); }

std::string Cstr2Str(const char* s) { return std::string(s); }

char* Str2Cstr(std::string s) {
  static std::vector<char> buffer;
  buffer.assign(s.begin(), s.end());
  buffer.push_back('\0');
  return buffer.data();
}

int Cstr2int(const char* s) {
  long v = std::strtol(s, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

char* int2Cstr(int i) {
  static char buffer[15];
  std::snprintf(buffer, sizeof buffer, "%i", i);
  return buffer;
}

double Cstr2d(const char* s) { return ClassicStrtod(s); }

char* d2Cstr(double d) {
  // "%g" text from a classic-locale stream; the longest, such as
  // -1.23457e-300, takes 13 characters.
  static char buffer[15];
  std::snprintf(buffer, sizeof buffer, "%s", d2Str(d).c_str());
  return buffer;
}

double Str2d(std::string s) { return ClassicStrtod(s.c_str()); }

std::string int2Str(int i) {
  char buffer[12];
  itoa(i, buffer);
  return buffer;
}

int Str2int(std::string s) {
  std::istringstream is(s);
  is.imbue(std::locale::classic());
  int v = 0;
  is >> v;  // on overflow the stream stores the nearest limit, on no number 0
  return v;
}

std::string d2Str(double d) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << d;
  return os.str();
}

std::string ShortNumber(double value, int digits) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  return std::string(buf, r.ptr);
}
