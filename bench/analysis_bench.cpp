// The blade analysis: one operating point of an 11-station blade, a 40-point
// curve, and a design corrected until its blade delivers (against ten plain
// designs of the same case).
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/Check.h"
#include "analysis/Curve.h"
#include "base/notify.h"
#include "solver/Compute.h"

namespace {

struct Designed {
  Input in = DefaultInput();  // S2: 11 stations
  std::unique_ptr<Propeller> prop = std::make_unique<Propeller>();
  Param params[kParams];
  Designed() { ComputeDesign(in, *prop, params); }
};

void OnePoint(benchmark::State& state) {
  Designed d;
  const BladeAnalysis a(DesignedBlade(d.in, *d.prop), d.in, CaseSectionModel(d.in));
  double V = d.in.V;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.At(V, d.in.n).T);
    V = V == d.in.V ? V + 1e-3 : d.in.V;
  }
}
BENCHMARK(OnePoint)->Unit(benchmark::kMicrosecond);

void Curve40(benchmark::State& state) {
  Designed d;
  const BladeAnalysis a(DesignedBlade(d.in, *d.prop), d.in, CaseSectionModel(d.in));
  const CurveAxis axis{false, true, 0, 0.78, 0.02};  // 40 steps
  for (auto _ : state) benchmark::DoNotOptimize(PerformanceCurve(a, d.in.n, axis).size());
}
BENCHMARK(Curve40)->Unit(benchmark::kMicrosecond);

// A climb propeller at J 0.3: the design's own thrust is about a third too high.
Input Climb(bool deliver) {
  Input in = DefaultInput();
  in.V = 30;
  in.TreqPfly = 1000;
  in.Deliver = deliver;
  return in;
}

void TenDesigns(benchmark::State& state) {
  Designed d;
  for (auto _ : state)
    for (int k = 0; k < 10; ++k) {
      Input in = Climb(false);
      benchmark::DoNotOptimize(ComputeDesign(in, *d.prop, d.params));
    }
}
BENCHMARK(TenDesigns)->Unit(benchmark::kMicrosecond);

void DeliverClimb(benchmark::State& state) {
  Designed d;
  for (auto _ : state) {
    Input in = Climb(true);
    benchmark::DoNotOptimize(DesignChecked(in, *d.prop, d.params, DesignSetup()).corrections);
  }
}
BENCHMARK(DeliverClimb)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
