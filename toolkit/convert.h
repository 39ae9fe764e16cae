// Conversions between characters, C strings, standard strings, ints and
// doubles. Numbers always use the point as decimal separator.
// The functions returning char* hand out a buffer of their own that the next
// call of the same function overwrites: use the text at once.
#pragma once
#include <string>

int Ch2int(char c);
char int2Ch(int i);
std::string Ch2Str(char c, int count);
std::string Cstr2Str(const char* s);
char* Str2Cstr(std::string s);
int Cstr2int(const char* s);
char* int2Cstr(int i);
double Cstr2d(const char* s);
char* d2Cstr(double d);
double Str2d(std::string s);
std::string int2Str(int i);
int Str2int(std::string s);
std::string d2Str(double d);

// The shortest text of at most `digits` significant digits ("0.85", "1e-06").
std::string ShortNumber(double value, int digits = 7);
