// Data files through the reader and, when accepted, through the design: an
// accepted case must end in a refusal, a doubtful design (exit 3), or a
// result with finite numbers and an efficiency in (0, 1]. A saved case must
// read back to the same text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "io/DataFile.h"
#include "report/Report.h"
#include "solver/Compute.h"
#include "solver/Validate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  Input in = DefaultInput();
  std::string error;
  if (!ParseInputData(std::string(reinterpret_cast<const char*>(data), size), in, error)) return 0;

  const std::string saved = DataFileText(in);
  Input back = DefaultInput();
  FuzzCheck(ParseInputData(saved, back, error), "a saved case does not read back");
  FuzzCheck(DataFileText(back) == saved, "a saved case reads back different");

  in.CdXfoil = false;  // XFOIL runs are not what is fuzzed here
  if (!DesignProblem(in).empty()) return 0;
  static Propeller prop;
  static Param params[kParams];
  ComputeDesign(in, prop, params);
  if (prop.Doubtful()) return 0;
  FuzzCheck(prop.ni > 0 && prop.ni <= 1, "a trusted design with an impossible efficiency");
  std::string report;
  Output(in, params, report, prop);
  FuzzCheck(!HasNonFinite(report), "a trusted design's report holds nan or inf");
  return 0;
}
