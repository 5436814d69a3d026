// A speed or memory goal beside the measured figure: each benchmark reports its figure per unit,
// the goal, the figure measured before the speed work ("today") and the ratio of its figure to the
// goal (at most 1 meets it).
#pragma once

#include <benchmark/benchmark.h>
#include <ctime>

namespace velor::bench {

/// CPU time of the calling thread, s.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Sets the counters "figure", "goal", "today" and "ratio" (figure / goal) in the unit the
/// names carry, e.g. "us" for microseconds.
inline void reportGoal(benchmark::State& state, double figure, double goal, double today)
{
    state.counters["figure"] = figure;
    state.counters["goal"] = goal;
    state.counters["today"] = today;
    state.counters["ratio"] = figure / goal;
}

} // namespace velor::bench
