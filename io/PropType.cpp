/*
 * Keeps the fixed table of propeller types and turns a type code into a table row. Lookups compare
 * the whole code, so PropTypeFactors and SetPropType both draw on the same rows.
 */
#include "io/PropType.h"

#include <cstdio>
#include <cstring>

#include "base/notify.h"
#include "io/Input.h"

// The last three 1.0 entries only fill the array: S3 takes 8 stations and ends at the first 1.0,
// S6 and S8 take 7 and end at 0.95.
const float kStationsA[kMaxStations] = {0.2f, 0.3f, 0.45f, 0.6f, 0.7f, 0.8f, 0.95f, 1.0f, 1.0f, 1.0f, 1.0f};
const float kStationsB[kMaxStations] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f, 1.0f};

// clang-format off
const PropTypeRow kPropTypeTable[kPropTypes] = {
    {"S2", 'S', 2, 11, 0.25f, kStationsB}, {"S3", 'S', 3, 8, 0.25f, kStationsA},  {"S4", 'S', 4, 11, 0.25f, kStationsB},
    {"S6", 'S', 6, 7, 0.25f, kStationsA},  {"S8", 'S', 8, 7, 0.25f, kStationsA},  {"D4", 'D', 4, 11, 0.5f, kStationsB},
    {"D8", 'D', 8, 11, 0.5f, kStationsB},  {"D12", 'D', 12, 11, 0.5f, kStationsB},
};
// clang-format on

std::string PropTypeCode(char PropType, int Blades) {
  char code[16];
  std::snprintf(code, sizeof code, "%c%i", PropType, Blades);
  return code;
}

int FindPropType(const char* code) {
  for (int k = 0; k < kPropTypes; ++k)
    if (std::strcmp(code, kPropTypeTable[k].code) == 0) return k;
  return -1;
}

std::string WrongPropTypeText(const char* code) { return std::string("Wrong Type of prop: ") + code + "!!! "; }

bool PropTypeFactors(const char* code, int& nSec, float& Jstep) {
  int k = FindPropType(code);
  if (k < 0) {
    notify::Alert(WrongPropTypeText(code));
    return false;
  }
  nSec = kPropTypeTable[k].nSec;
  Jstep = kPropTypeTable[k].Jstep;
  return true;
}

// k must be a valid row, 0 to kPropTypes - 1; a caller has to deal with FindPropType's -1 first.
// The station radii in rR stay as they were.
void SetPropType(Input& in, int k) {
  const PropTypeRow& t = kPropTypeTable[k];
  in.PropType = t.PropType;
  in.Blades = t.Blades;
  in.nSec = t.nSec;
  in.Jstep = t.Jstep;
}
