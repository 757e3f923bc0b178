// Routines: time domains, nesting, stopping (also from inside), owners and frame order.
#include "platform/routine_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manifesto {
namespace {

// Drives a scheduler the way the frame loop does, with a fixed step and a time scale.
class SchedulerDriver {
 public:
  // Both clocks move before BeginFrame, and the three phases then run in frame order. The frames
  // counter rises only afterwards, so a routine resumed inside this call still sees the number of
  // frames finished before it.
  void Frame(float realDelta = 1.0f / 60.0f) {
    realTime += realDelta;
    // Only game time is scaled. With timeScale 0 it stands still while realTime keeps advancing,
    // which is how the tests pause.
    gameTime += realDelta * timeScale;
    scheduler.BeginFrame(gameTime, realTime);
    scheduler.RunFrameRoutines(gameTime, realTime);
    scheduler.RunEndOfFrame();
    ++frames;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  RoutineScheduler scheduler;
  double gameTime = 0;
  double realTime = 0;
  float timeScale = 1;
  int frames = 0;
};

// Counts before it waits, so starting it gives 1 and n frames give n + 1. The counter is held by
// reference in the coroutine and must outlive the routine.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame{};
  }
}

// The tag is taken by value because the coroutine keeps its own copy across the wait. A reference
// to the caller's temporary string would dangle once Start has returned.
Routine WaitGame(float seconds, std::vector<std::string>& log, std::string tag) {
  co_await GameSeconds{seconds};
  log.push_back(tag);
}

Routine WaitReal(float seconds, std::vector<std::string>& log, std::string tag) {
  co_await RealSeconds{seconds};
  log.push_back(tag);
}

TEST(RoutineScheduler, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  SchedulerDriver driver;
  int counter = 0;
  driver.scheduler.Start(nullptr, CountFrames(counter));
  EXPECT_EQ(counter, 1);
  driver.Frames(3);
  EXPECT_EQ(counter, 4);
}

TEST(RoutineScheduler, GameSecondsFreezeWhilePausedAndRunFasterAtDoubleSpeed) {
  SchedulerDriver driver;
  std::vector<std::string> log;
  driver.scheduler.Start(nullptr, WaitGame(1.0f, log, "game"));
  driver.scheduler.Start(nullptr, WaitReal(1.0f, log, "real"));
  driver.timeScale = 0;
  // 90 frames are 1.5 s of real time, enough for the real wait, while game time is still 0.
  driver.Frames(90);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  driver.timeScale = 2;
  // At double speed a frame adds 1/30 s of game time, so 29 frames reach about 0.97 s and the 30th
  // completes the second.
  driver.Frames(29);
  EXPECT_EQ(log.size(), 1u);
  driver.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST(RoutineScheduler, OneSecondAtSixtyFramesIsSixtyFrames) {
  SchedulerDriver driver;
  std::vector<int> wakeFrames;
  // A coroutine lambda reaches its captures through the closure object, so the closure must stay a
  // named local for as long as the routine can resume.
  auto ticker = [&]() -> Routine {
    for (int i = 0; i < 5; ++i) {
      co_await GameSeconds{1.0f};
      // The driver has not yet counted the frame in progress, hence the + 1. The first wake comes
      // while frames is 59 and is recorded as 60.
      wakeFrames.push_back(driver.frames + 1);
    }
  };
  driver.scheduler.Start(nullptr, ticker());
  driver.Frames(301);
  EXPECT_EQ(wakeFrames, (std::vector<int>{60, 120, 180, 240, 300}));
}

TEST(RoutineScheduler, AZeroWaitNeverResumesInTheFrameThatStartedIt) {
  SchedulerDriver driver;
  int resumed = 0;
  auto spinner = [&]() -> Routine {
    for (;;) {
      // The wait is due immediately. If it could resume within the same pass, this endless loop
      // would never let the frame finish.
      co_await GameSeconds{0};
      ++resumed;
    }
  };
  driver.scheduler.Start(nullptr, spinner());
  driver.Frames(3);
  EXPECT_EQ(resumed, 3);
}

TEST(RoutineScheduler, NestedRoutineRunsToTheEndBeforeItsParentContinues) {
  SchedulerDriver driver;
  std::vector<std::string> log;
  auto child = [&]() -> Routine {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
  };
  auto parent = [&]() -> Routine {
    log.push_back("parent start");
    co_await child();
    log.push_back("parent end");
  };
  driver.scheduler.Start(nullptr, parent());
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // One frame is enough for both endings: the child resumes and finishes, and the parent goes on
  // in the same frame without a wait of its own.
  driver.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
  EXPECT_EQ(driver.scheduler.RunningCount(), 0u);
}

struct DestructionProbe {
  int* destroyed;
  // Runs when the coroutine frame holding the probe is destroyed, which makes the destruction of a
  // suspended routine visible.
  ~DestructionProbe() { ++*destroyed; }
};

TEST(RoutineScheduler, StoppedRoutinesAreDestroyedNeverResumed) {
  SchedulerDriver driver;
  int destroyed = 0;
  int resumed = 0;
  auto inner = [&]() -> Routine {
    DestructionProbe probe{&destroyed};
    co_await GameSeconds{1};
    ++resumed;
  };
  auto outer = [&]() -> Routine {
    DestructionProbe probe{&destroyed};
    co_await inner();
    ++resumed;
  };
  RoutineHandle handle = driver.scheduler.Start(nullptr, outer());
  EXPECT_TRUE(driver.scheduler.IsRunning(handle));
  driver.scheduler.Stop(handle);
  // One probe lives in the outer routine and one in the inner routine it awaits. Stopping the
  // outer handle must destroy both before Stop returns.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(driver.scheduler.IsRunning(handle));
  // Two seconds of frames pass the one-second wait, so a wake-up left behind in the scheduler
  // would show here.
  driver.Frames(120);
  EXPECT_EQ(resumed, 0);
  driver.scheduler.Stop(handle);  // stale handles are harmless
}

TEST(RoutineScheduler, ARoutineThatStopsItselfEndsAtItsNextWait) {
  SchedulerDriver driver;
  RoutineHandle self;
  int steps = 0;
  auto selfStopping = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      // The handle is already set here, because the routine waits once before its first step and
      // Start has returned by then. Stop does not cut the running code short; the routine ends
      // when it reaches the next co_await.
      if (++steps == 2) driver.scheduler.Stop(self);
    }
  };
  self = driver.scheduler.Start(nullptr, selfStopping());
  driver.Frames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(driver.scheduler.RunningCount(), 0u);
}

TEST(RoutineScheduler, StopAllStopsOnlyTheOwnersRoutines) {
  SchedulerDriver driver;
  int first = 0;
  int second = 0;
  // Owners are told apart by address, so two ints with equal values serve as two owners.
  int ownerA = 0;
  int ownerB = 0;
  driver.scheduler.Start(&ownerA, CountFrames(first));
  driver.scheduler.Start(&ownerA, CountFrames(first));
  driver.scheduler.Start(&ownerB, CountFrames(second));
  driver.scheduler.StopAll(&ownerA);
  driver.Frames(2);
  // Both of the first owner's routines counted once on starting and never again. The other owner's
  // routine adds two frames to its first count, giving 3.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
  driver.scheduler.StopEverything();
  EXPECT_EQ(driver.scheduler.RunningCount(), 0u);
}

TEST(RoutineScheduler, EndOfFrameResumesInTheSameFrameAfterTheRoutinePhase) {
  // The phases are called by hand instead of through the driver, so that the log can be checked
  // between them.
  RoutineScheduler scheduler;
  std::vector<std::string> log;
  auto atEnd = [&]() -> Routine {
    co_await EndOfFrame{};
    log.push_back("end of frame 1");
    co_await EndOfFrame{};
    log.push_back("end of frame 2");
  };
  scheduler.BeginFrame(0, 0);
  scheduler.Start(nullptr, atEnd());
  scheduler.RunFrameRoutines(0, 0);
  EXPECT_TRUE(log.empty());
  scheduler.RunEndOfFrame();
  // The routine waits for the end of the frame again as soon as it resumes. That second wait must
  // not be met by the pass still running, so only one line is logged.
  EXPECT_EQ(log, std::vector<std::string>{"end of frame 1"});
  scheduler.BeginFrame(1, 1);
  scheduler.RunFrameRoutines(1, 1);
  scheduler.RunEndOfFrame();
  EXPECT_EQ(log.size(), 2u);
}

TEST(RoutineScheduler, TimersFireInWakeOrderAndRoutinesMayStartOthers) {
  SchedulerDriver driver;
  std::vector<std::string> log;
  driver.scheduler.Start(nullptr, WaitGame(0.5f, log, "b"));
  driver.scheduler.Start(nullptr, WaitGame(0.25f, log, "a"));
  auto starter = [&]() -> Routine {
    co_await GameSeconds{0.1f};
    // Starts a routine while the scheduler is resuming this one. Its wait begins at about 0.1 s,
    // so "c" comes at about 0.7 s, after "b" at 0.5 s.
    driver.scheduler.Start(nullptr, WaitGame(0.6f, log, "c"));
  };
  driver.scheduler.Start(nullptr, starter());
  driver.Frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(RoutineScheduler, StoppingAnotherRoutineFromInsideARoutine) {
  SchedulerDriver driver;
  int victimSteps = 0;
  RoutineHandle victim = driver.scheduler.Start(nullptr, CountFrames(victimSteps));
  auto killer = [&]() -> Routine {
    co_await NextFrame{};
    driver.scheduler.Stop(victim);
  };
  driver.scheduler.Start(nullptr, killer());
  driver.Frames(4);
  // The victim counts once on starting, and perhaps once more if its turn comes before the
  // killer's in the first frame. Left running, it would reach 5.
  EXPECT_LE(victimSteps, 2);
  EXPECT_FALSE(driver.scheduler.IsRunning(victim));
}

}  // namespace
}  // namespace manifesto
