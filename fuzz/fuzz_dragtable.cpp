// The drag model table from fuzzed constants and grid: a table is either
// refused with a message or written with finite numbers only.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "solver/Compute.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  Input in = DefaultInput();
  double* fields[] = {&in.A_const, &in.A_exp, &in.A_shift, &in.B_const, &in.B_exp,  &in.B_shift, &in.C_const, &in.C_exp,
                      &in.C_shift, &in.ReMin, &in.ReMax,   &in.n_Re,    &in.CL_Min, &in.CL_Max,  &in.n_CL};
  for (double* f : fields) {
    if (size < sizeof(double)) break;
    std::memcpy(f, data, sizeof(double));
    data += sizeof(double);
    size -= sizeof(double);
  }
  std::string text, error;
  if (!DragTableText(in, text, error)) {
    FuzzCheck(!error.empty(), "a refused table without a message");
    return 0;
  }
  FuzzCheck(text.find('\n') != std::string::npos, "an empty table");
  FuzzCheck(!HasNonFinite(text), "a table with nan or inf");
  return 0;
}
