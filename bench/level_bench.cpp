// Throughput of a running 35-nation level in the fixed-step fast-forward under the greedy bot,
// and the heap allocations of its frames, counted by the test support's allocation counter; and a
// whole 1,000-day level, its set-up and its frames timed apart.
#include <benchmark/benchmark.h>

#include <chrono>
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

// Imperialism on Hard with a bot that only picks its first nation lasts past 4000 days, so a
// thousand of them are really played.
SimOptions LongLevel() {
  SimOptions options;
  options.ideology = IdeologyType::Imperialism;
  options.difficulty = GameDifficult::Hard;
  options.bot = "idle";
  return options;
}

// A whole 1,000-day level: its set-up (engine, scenes, content, the menu's way in) and its
// frames timed apart.
void BM_ThousandDayLevel(benchmark::State& state) {
  using Steady = std::chrono::steady_clock;
  double setUpSeconds = 0;
  double frameSeconds = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto started = Steady::now();
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::Start(LongLevel(), 1, error);
    if (!session) {
      state.SkipWithError(error.c_str());
      return;
    }
    const auto running = Steady::now();
    while (session->calendar().DaysFromStart < kThousandDays && !session->Outcome()) {
      session->Step();
      ++frames;
    }
    const auto ended = Steady::now();
    if (session->Outcome()) {
      state.SkipWithError("the level ended before its thousandth day");
      return;
    }
    setUpSeconds += std::chrono::duration<double>(running - started).count();
    frameSeconds += std::chrono::duration<double>(ended - running).count();
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  const auto levels = static_cast<double>(state.iterations());
  state.counters["set_up_ms"] = setUpSeconds * 1000 / levels;
  state.counters["frame_ns"] = frameSeconds * 1e9 / static_cast<double>(frames);
  state.counters["frames_per_second"] = static_cast<double>(frames) / frameSeconds;
  state.counters["frames_per_level"] = static_cast<double>(frames) / levels;
}
BENCHMARK(BM_ThousandDayLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace manifesto
