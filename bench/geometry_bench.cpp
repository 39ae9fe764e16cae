// Blade solids of the S2 default design with 40 sections: making the solids
// and writing the STEP file, and meshing and writing the STL.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "base/TempFile.h"
#include "geometry/Solid.h"
#include "solver/Compute.h"

namespace {

BladeSections S2Sections() {
  Input in = DefaultInput();
  auto prop = std::make_unique<Propeller>();
  Param params[kParams];
  ComputeDesign(in, *prop, params);
  AirfoilShape foil;
  std::string why;
  CaseAirfoil(in, true, foil, why);
  BladeSections sections;
  MakeSections(DesignedBlade(in, *prop), foil, SectionOptions(), sections, why);
  return sections;
}

void Step(benchmark::State& state) {
  const BladeSections sections = S2Sections();
  std::string why;
  const std::string file = MakeTempFile("tirrovel-bench", ".step");
  for (auto _ : state) {
    const auto solids = BladeSolids::Make(sections, true, false, why);
    benchmark::DoNotOptimize(solids->WriteStep(file, "mm", why));
  }
  std::remove(file.c_str());
}
BENCHMARK(Step)->Unit(benchmark::kMillisecond);

void Stl(benchmark::State& state) {
  const BladeSections sections = S2Sections();
  std::string why;
  const std::string file = MakeTempFile("tirrovel-bench", ".stl");
  for (auto _ : state) {
    const auto solids = BladeSolids::Make(sections, true, false, why);
    benchmark::DoNotOptimize(solids->WriteStl(file, 0.05, "mm", why));
  }
  std::remove(file.c_str());
}
BENCHMARK(Stl)->Unit(benchmark::kMillisecond);

// The mesh alone, and its check alone, of the same blades within 0.05 mm.
void StlMesh(benchmark::State& state) {
  std::string why;
  const auto solids = BladeSolids::Make(S2Sections(), true, false, why);
  for (auto _ : state) benchmark::DoNotOptimize(solids->Mesh(0.05).size());
}
BENCHMARK(StlMesh)->Unit(benchmark::kMillisecond);

void StlCheck(benchmark::State& state) {
  std::string why;
  const auto solids = BladeSolids::Make(S2Sections(), true, false, why);
  const std::vector<Triangle> mesh = solids->MeshOf(0, 0.05);
  const double volume = solids->Volume(0);
  for (auto _ : state) benchmark::DoNotOptimize(MeshProblem(mesh, volume));
  state.counters["blades"] = solids->Count();
}
BENCHMARK(StlCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
