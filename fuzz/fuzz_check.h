// What the fuzz targets share: silence for notices, and checks that abort
// (so that libFuzzer keeps the input) with a reason.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/notify.h"

inline void QuietNotices() {
  static const bool done = (notify::SetSink([](notify::Kind, const std::string&) {}), true);
  (void)done;
}

inline void FuzzCheck(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// "nan" or "inf" as printed numbers (printf writes them in lower case).
inline bool HasNonFinite(const std::string& text) {
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}
