// Whole designs with the analytical drag model, and one design with XFOIL
// drag that tells how much of its time the XFOIL runs take.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "io/PropType.h"
#include "solver/Compute.h"
#include "xfoil/DesignDrag.h"

namespace {

Input Case(const char* code, float thrust, float V, float n) {
  Input in = DefaultInput();
  SetPropType(in, FindPropType(code));
  in.TreqPfly = thrust;
  in.V = V;
  in.n = n;
  return in;
}

void Designs(benchmark::State& state, Input in) {
  auto prop = std::make_unique<Propeller>();
  Param params[kParams];
  for (auto _ : state) {
    Input work = in;
    benchmark::DoNotOptimize(ComputeDesign(work, *prop, params));
    benchmark::DoNotOptimize(prop->T_F);
  }
}

BENCHMARK_CAPTURE(Designs, worked_case_S2, Case("S2", 100, 40, 100))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Designs, contra_D12, Case("D12", 300, 60, 50))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Designs, six_blades_S6, Case("S6", 100, 40, 100))->Unit(benchmark::kMicrosecond);

// One design of the default case with XFOIL drag, timed once (skipped when
// TIRROVEL_BENCH_NO_XFOIL is set).
void XfoilDesign() {
  char dir[] = "/tmp/tirrovel-bench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return;
  Input in = DefaultInput();
  in.AutoCd = in.CdXfoil = true;
  auto prop = std::make_unique<Propeller>();
  XfoilDesignDrag drag(in, DesignSetup());
  prop->Drag = &drag;
  Param params[kParams];
  const auto start = std::chrono::steady_clock::now();
  ComputeDesign(in, *prop, params);
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int runs = drag.Stats().runs;
  const double inRuns = drag.Stats().seconds;
  std::printf("\nDesign of the default case with XFOIL drag:\n");
  std::printf("  XFOIL runs:           %d\n", runs);
  std::printf("  total time:           %.2f s\n", total);
  std::printf("  time per run:         %.3f s\n", runs ? inRuns / runs : 0.0);
  std::printf("  own work besides runs: %.3f s (%.2f %%)\n", total - inRuns, 100 * (total - inRuns) / total);
  std::string cleanup = std::string("rm -rf ") + dir;
  if (chdir("/") == 0 && std::system(cleanup.c_str()) != 0) std::printf("could not remove %s\n", dir);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!std::getenv("TIRROVEL_BENCH_NO_XFOIL")) XfoilDesign();
  return 0;
}
