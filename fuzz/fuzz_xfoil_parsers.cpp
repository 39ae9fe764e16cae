// XFOIL's polar file and log as the coupling reads them back: any text ends
// in a point, a convergence verdict or a refusal, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "xfoil/Xfoil.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = [] {
    char name[] = "/tmp/tirrovel-fuzz-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    std::atexit([] { std::remove(ScratchFile().c_str()); });
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  const std::string& path = ScratchFile();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  XFOIL xfoil;
  xfoil.GetData(path);
  int nFail = 0;
  std::string text = "0";
  xfoil.Convergence(path, nFail, text);
  FuzzCheck(nFail >= 0, "a negative failure count");
  return 0;
}
