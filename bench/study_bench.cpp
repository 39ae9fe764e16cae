// Design studies with the analytical drag model: 1,000 designs on one core,
// and 200,000 designs on one and on two threads (wall time).
#include <benchmark/benchmark.h>

#include "base/notify.h"
#include "study/Study.h"

namespace {

StudySpec Grid(double nStep) {
  StudySpec s;
  s.base = DefaultInput();
  s.base.TreqPfly = 800;
  s.D = {1.6, 2.2, 0.06};  // 11 diameters
  s.n = {30, 50, nStep};   // 1 / nStep * 20 + 1 speeds
  s.V = {40, 40, 0};
  s.types = {"S2", "S3", "S4", "S6", "S8", "D4", "D8", "D12"};
  return s;
}

void Study(benchmark::State& state, double nStep) {
  notify::SetSink([](notify::Kind, const std::string&) {});
  const StudySpec study = Grid(nStep);
  const size_t total = StudySize(study);
  for (auto _ : state) benchmark::DoNotOptimize(RunStudy(study, 0, total, int(state.range(0)), nullptr));
  state.counters["designs"] = double(total);
  state.counters["per design [us]"] =
      benchmark::Counter(double(total), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// 8 types x 11 D x 12 n = 1,056 designs.
BENCHMARK_CAPTURE(Study, about_1000_designs, 20.0 / 11)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// 8 x 11 x 2,273 = 200,024 designs.
BENCHMARK_CAPTURE(Study, about_200000_designs, 20.0 / 2272)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
