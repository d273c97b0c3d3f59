// A figure and its reference taken in turn, so that their ratio does not depend on when each
// ran. On a machine shared with others the speed changes in spells that last seconds, by half
// or more; two medians taken over a run can then come from different spells, and their ratio
// swings across a goal from one run to the next. Here each short burst of the figure is
// followed at once by a burst of the reference, and the ratio reported is the median of the
// bursts' ratios. The counters, read by scripts/bench.sh from the JSON output:
//   figure, reference   the median time of one operation of each, in microseconds
//   ratio               the median of figure / reference over the pairs of bursts
//   pairs               how many pairs of bursts were taken
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace volcane::bench {

// Which clock times the bursts: the elapsed time, or the calling thread's processor time,
// which other programs on the machine disturb less (for work that runs on one thread).
enum class PairClock { Elapsed, ThreadCpu };

inline double nowMicroseconds(PairClock clock) {
  if (clock == PairClock::ThreadCpu) {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
  }
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::micro>(since).count();
}

inline double medianOf(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

// Each benchmark iteration is one pair: `burst` operations of the figure, then `burst` of the
// reference.
template <typename Figure, typename Reference>
void timePairs(benchmark::State& state, int burst, PairClock clock, Figure&& figure,
               Reference&& reference) {
  std::vector<double> figures, references, ratios;
  for (auto _ : state) {
    const double t0 = nowMicroseconds(clock);
    for (int k = 0; k < burst; ++k) figure();
    const double t1 = nowMicroseconds(clock);
    for (int k = 0; k < burst; ++k) reference();
    const double t2 = nowMicroseconds(clock);
    figures.push_back((t1 - t0) / burst);
    references.push_back((t2 - t1) / burst);
    if (t2 > t1) ratios.push_back((t1 - t0) / (t2 - t1));
  }
  state.counters["figure"] = medianOf(figures);
  state.counters["reference"] = medianOf(references);
  state.counters["ratio"] = medianOf(ratios);
  state.counters["pairs"] = static_cast<double>(figures.size());
}

}  // namespace volcane::bench
