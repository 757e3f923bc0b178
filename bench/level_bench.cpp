// Throughput of a running 35-nation level in the fixed-step fast-forward under the greedy bot,
// and the heap allocations of its frames, counted by the test support's allocation counter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/runtime/sim_options.h"
#include "app/runtime/sim_session.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "support/allocation_counter.h"


namespace manifesto {
namespace {

constexpr int kFramesPerDay = 120;
// Days played before measuring, so that the first nation is taken and the routines are running.
constexpr int kWarmUpDays = 5;
constexpr int kThousandDays = 1000;

SimOptions GreedyCommunism() {
  SimOptions options;
  options.ideology = IdeologyType::Communism;
  options.difficulty = GameDifficult::Easy;
  options.bot = "greedy";
  return options;
}

// A level past its first nation and its warm-up days; null (the benchmark skips) when none starts.
std::unique_ptr<SimSession> RunningLevel(std::uint64_t seed, benchmark::State& state) {
  std::string error;
  std::unique_ptr<SimSession> session = SimSession::Start(GreedyCommunism(), seed, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  for (int frame = 0; frame < kWarmUpDays * kFramesPerDay * 4 && session->calendar().DaysFromStart < kWarmUpDays; ++frame) {
    session->Step();
  }
  if (session->calendar().DaysFromStart < kWarmUpDays) {
    state.SkipWithError("the level never started running");
    return nullptr;
  }
  return session;
}

bool Running(SimSession& session) { return !session.Outcome() && !session.level().IsPaused(); }

// One frame per iteration; a level that ends is replaced, outside the measurement.
void BM_RunningLevelFrame(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::unique_ptr<SimSession> session = RunningLevel(seed, state);
  if (!session) return;
  std::uint64_t measuredAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = HeapAllocations();
    session->Step();
    measuredAllocations += HeapAllocations() - before;
    if (Running(*session)) continue;
    state.PauseTiming();
    session.reset();
    session = RunningLevel(++seed, state);
    state.ResumeTiming();
    if (!session) return;
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(measuredAllocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RunningLevelFrame);

// A thousand days from the first nation, or to the level's end if it comes first.
void BM_ThousandDayLevel(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<SimSession> session = RunningLevel(seed++, state);
    state.ResumeTiming();
    if (!session) return;
    const int lastDay = session->calendar().DaysFromStart + kThousandDays;
    while (session->calendar().DaysFromStart < lastDay && !session->Outcome()) {
      session->Step();
      ++frames;
    }
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_level"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ThousandDayLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace manifesto
