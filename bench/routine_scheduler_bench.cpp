// Per-frame cost of the routine scheduler with 10,000 routines waiting.
#include <benchmark/benchmark.h>

#include "platform/random.h"
#include "platform/routine_scheduler.h"

namespace manifesto {
namespace {

constexpr int kRoutines = 10000;
constexpr double kStep = 1.0 / 60.0;

// The coroutine never finishes and keeps a reference to ticks, so the counter must stay alive as
// long as the routine can be resumed.
Routine Ticker(float seconds, long long& ticks) {
  for (;;) {
    co_await GameSeconds{seconds};
    ++ticks;
  }
}

Routine EveryFrame(long long& ticks) {
  for (;;) {
    co_await NextFrame{};
    ++ticks;
  }
}

// Routines waiting between 0.5 and 2 game seconds, like the level's once-a-second ticks.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  RoutineScheduler scheduler;
  // A fixed seed gives every run the same waits.
  Random random(1);
  long long ticks = 0;
  double time = 0;
  scheduler.BeginFrame(time, time);
  for (int i = 0; i < kRoutines; ++i) scheduler.Start(nullptr, Ticker(random.Range(0.5f, 2.0f), ticks));
  for (auto _ : state) {
    // Game time advances by a sixtieth of a second per iteration, whatever the real time.
    time += kStep;
    scheduler.BeginFrame(time, time);
    scheduler.RunFrameRoutines(time, time);
    scheduler.RunEndOfFrame();
  }
  // A wait of 0.5 seconds ends about every 30 frames and one of 2 seconds every 120, so once the
  // first waits are over, 10,000 routines give between about 83 and 333 resumes per frame.
  state.counters["resumes_per_frame"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithWaitingRoutines);

// The worst case: every routine resumes every frame.
void BM_FrameResumingEveryRoutine(benchmark::State& state) {
  RoutineScheduler scheduler;
  long long ticks = 0;
  double time = 0;
  scheduler.BeginFrame(time, time);
  for (int i = 0; i < kRoutines; ++i) scheduler.Start(nullptr, EveryFrame(ticks));
  for (auto _ : state) {
    time += kStep;
    scheduler.BeginFrame(time, time);
    scheduler.RunFrameRoutines(time, time);
    scheduler.RunEndOfFrame();
  }
}
BENCHMARK(BM_FrameResumingEveryRoutine);

}  // namespace
}  // namespace manifesto
