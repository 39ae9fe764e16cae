// The eight propeller types: "S2", "S3", "S4", "S6", "S8", "D4", "D8", "D12".
#pragma once
#include <string>

#include "io/Input.h"

// The two station lists (r/R); a type's first nSec are its stations.
extern const float kStationsA[kMaxStations];  // S3, S6, S8
extern const float kStationsB[kMaxStations];  // the others

struct PropTypeRow {
  const char* code;
  char PropType;  // 'D': a contra-rotating pair
  int Blades;
  int nSec;
  float Jstep;
  const float* stations;
};

constexpr int kPropTypes = 8;
// Rows in the order of the "Propeller Type" menu.
extern const PropTypeRow kPropTypeTable[kPropTypes];

// The type code of a letter and a total blade count, e.g. 'D', 12 -> "D12".
std::string PropTypeCode(char PropType, int Blades);

// Looks the code up without telling anyone; -1 when unknown, else the row index.
int FindPropType(const char* code);

// Sets nSec and Jstep of a known code and returns true. An unknown code is
// told to the user ("Wrong Type of prop: ...") and changes nothing.
bool PropTypeFactors(const char* code, int& nSec, float& Jstep);

// Sets PropType, Blades, nSec and Jstep together from row k of the table.
void SetPropType(Input& in, int k);

// The message for an unknown code.
std::string WrongPropTypeText(const char* code);
