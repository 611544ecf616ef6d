// How a benchmark names its row in the table of scripts/bench, and what it can measure besides time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace zelk {

/// The row shows the time of one iteration.
void timeFigure(benchmark::State& state, const std::string& name, double limitMs);
/// The row shows a value that the benchmark worked out itself.
void valueFigure(benchmark::State& state, const std::string& name, double value, double limit, const std::string& unit);

/// Of this process, unless another is named.
double residentMegabytes(long long pid = 0);
/// The share of one core, in percent, that a process uses while the event loop runs for `span`.
double corePercent(std::chrono::milliseconds span, long long pid = 0);

}  // namespace zelk
