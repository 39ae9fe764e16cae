// The real propellers the analysis is held against (tests/data/uiuc).
#pragma once
#include <string>
#include <vector>

#include "measured.h"

inline std::vector<MeasuredPropeller> MeasuredPropellers(const std::string& data) {
  const std::string d = data + "/uiuc/";
  return {{d + "apce_10x5_geom.txt", 0.254, 2, {d + "apce_10x5_kt0823_6005.txt", d + "apce_10x5_static_pg0819.txt"}},
          {d + "apce_10x7_geom.txt", 0.254, 2, {d + "apce_10x7_static_pg0811.txt"}}};
}
