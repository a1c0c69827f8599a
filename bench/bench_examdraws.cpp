// One task of each state-exam exercise drawn at each of its levels, side by
// side: the draw the pupil waits for after «ЗАДАНИЕ», with the proof of its
// answer (every column order and filling for grade 11's task 2, every A
// against its proven domain for task 15) and the redraws it takes. One
// random source runs on through a case's iterations, so a case's time is an
// average over as many different tasks.
//
// Usage: bench_examdraws [--benchmark_...]

#include <benchmark/benchmark.h>

#include "logic/ege15task.h"
#include "logic/ege2task.h"
#include "logic/oge3task.h"
#include "logic/oge8task.h"
#include "logic/random.h"

namespace {

template <typename Draw>
void Draws(benchmark::State &state, Draw draw) {
    ClockRandom random(20261218);
    const int level = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(draw(level, random));
}

void Oge3(benchmark::State &state) { Draws(state, DrawOge3Task); }
void Oge8(benchmark::State &state) { Draws(state, DrawOge8Task); }
void Ege2(benchmark::State &state) { Draws(state, DrawEge2Task); }
void Ege15(benchmark::State &state) { Draws(state, DrawEge15Task); }

}  // namespace

BENCHMARK(Oge3)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(Oge8)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ege2)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ege15)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
