// Single tweens: timing, ease, delay, loops, clocks, control, stale handles and reentrant callbacks.
#include "platform/tween_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAreArray;
using ::testing::SizeIs;

// Drives a TweenManager by hand-chosen frame steps and checks the floats its tweens write and the
// callbacks they make. Each test starts tweens through a getter and a setter on a float, advances
// the manager with Update, then reads the float and the completion and kill counters. Update takes
// the game-time step first and the real-time step second; Frames gives both the same step, so only
// tests about the two clocks or odd steps call Update directly. The fixture is built anew for each
// test, but tests that loop over cases reset the value and counters themselves.
class TweenManagerTest : public ::testing::Test {
 protected:
  // Both lambdas hold a reference to the property, so the float must live for as long as the
  // manager may still update the tween.
  Tween TweenOf(float& property, float end, float duration) {
    return tweens.To([&property] { return property; }, [&property](float next) { property = next; }, end, duration);
  }
  Tween ValueTween(float end, float duration) { return TweenOf(value, end, duration); }
  void Frames(int count, float delta) {
    for (int frame = 0; frame < count; ++frame) tweens.Update(delta, delta);
  }

  TweenManager tweens;
  float value = 0;
  int completions = 0;
  int kills = 0;
};

TEST_F(TweenManagerTest, ReachesTheEndValueExactlyAtItsDurationAndCompletesOnce) {
  struct Case {
    float from, end, duration, delta;
    int frames;
  };
  // In each case frames times delta gives the duration, such as 15 steps of 1/30 s for 0.5 s.
  // Steps like 0.1f and 1/60 have no exact binary form, so their sum can miss the duration by a
  // rounding error, and the end must still come on the last frame.
  const Case cases[] = {
      {0.1f, 0.7f, 1, 0.25f, 4}, {0, 1, 1, 1.0f / 60, 60}, {-3, 12.5f, 0.5f, 1.0f / 30, 15}, {5, -5, 2, 0.1f, 20}};
  for (const auto& [from, end, duration, delta, frames] : cases) {
    SCOPED_TRACE(std::to_string(duration) + " s in steps of " + std::to_string(delta));
    value = from;
    completions = 0;
    const Tween tween = ValueTween(end, duration).OnComplete([this] { ++completions; });
    // Stops one frame short, to show that the tween neither arrives nor completes early.
    Frames(frames - 1, delta);
    EXPECT_NE(value, end);
    EXPECT_EQ(completions, 0);
    Frames(1, delta);
    // Compared without tolerance: start plus difference can round to a neighbour of the end value,
    // which would fail here.
    EXPECT_EQ(value, end);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(3, delta);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenManagerTest, AppliesItsEaseToTheProgress) {
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, hence 7.5 out of 10.
  ValueTween(10, 1).SetEase(Ease::OutQuad);
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenManagerTest, WaitsForItsDelayAndStartsFromTheValueThen) {
  ValueTween(10, 1).SetDelay(1);
  Frames(3, 0.25f);
  EXPECT_EQ(value, 0);
  value = 4;  // changed by someone else during the delay
  // The fourth quarter second uses up the delay with nothing left over, so the tween takes 4 as
  // its start and has not moved yet.
  Frames(1, 0.25f);
  EXPECT_EQ(value, 4);
  // Half of the way from 4 to 10 is 7; a start value read at creation would give 5 instead.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenManagerTest, TimeLeftOverFromTheDelayCountsTowardsTheTween) {
  ValueTween(10, 1).SetDelay(0.3f);
  // Of the 0.5 s step, 0.3 s go to the delay and 0.2 s to the tween, which gives 0.2 * 10 = 2.
  Frames(1, 0.5f);
  EXPECT_NEAR(value, 2, 1e-5f);
}

TEST_F(TweenManagerTest, LoopsPlayTheExpectedValues) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> values;  // after each half-second step of a one-second tween from 0 to 1
  };
  // A step that lands on the border between two loops shows the start of the next one: restart
  // reads 0 after one second, not 1. Only the last loop rests on its own end, which for yoyo is
  // the start value after an even number of loops.
  const Case cases[] = {
      {"restart twice", LoopType::Restart, 2, {0.5f, 0, 0.5f, 1}},
      {"yoyo twice ends on the start value", LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}},
      {"yoyo three times ends on the end value", LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
  };
  for (const auto& [name, type, loops, expected] : cases) {
    SCOPED_TRACE(name);
    value = 0;
    completions = 0;
    ValueTween(1, 1).SetLoops(loops, type).OnComplete([this] { ++completions; });
    std::vector<float> seen;
    for (std::size_t step = 0; step < expected.size(); ++step) {
      // Checked before each step, so a completion at the end of an inner loop would be caught.
      EXPECT_EQ(completions, 0);
      tweens.Update(0.5f, 0.5f);
      seen.push_back(value);
    }
    EXPECT_THAT(seen, ElementsAreArray(expected));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenManagerTest, EndlessLoopsRunUntilStoppedAndSurviveAHugeFrame) {
  const Tween tween = ValueTween(1, 0.001f).SetLoops(-1, LoopType::Yoyo);
  Frames(1000, 0.0173f);
  EXPECT_TRUE(tween.IsActive());
  // A million seconds at 0.001 s per loop is about a billion loops in a single update. Where in a
  // loop it lands depends on rounding, so only the range is checked.
  tweens.Update(1e6f, 1e6f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_GE(value, 0);
  EXPECT_LE(value, 1);
}

TEST_F(TweenManagerTest, GameTimeTweenFreezesWhilePausedAndRealTimeTweenGoesOn) {
  float realValue = 0;
  ValueTween(1, 1);
  TweenOf(realValue, 1, 1).SetUpdate(true);
  // A zero game step with a running real step is what a pause looks like to the manager.
  tweens.Update(0, 0.25f);
  tweens.Update(0, 0.25f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(realValue, 0.5f);
  tweens.Update(0.5f, 0.25f);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(realValue, 0.75f);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsWhileCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    void (*action)(Tween&);
    float expected;
    int completions;
  };
  // Each action comes a quarter of the way through the first loop. Completing goes to the end of
  // all loops, so four yoyo loops end back on 0; an endless tween has no such end and takes that
  // of its current loop.
  const Case cases[] = {
      {"kill", LoopType::Restart, 1, [](Tween& tween) { tween.Kill(); }, 0.25f, 0},
      {"kill completing", LoopType::Restart, 1, [](Tween& tween) { tween.Kill(true); }, 1, 1},
      {"complete", LoopType::Restart, 1, [](Tween& tween) { tween.Complete(); }, 1, 1},
      {"complete an even yoyo", LoopType::Yoyo, 4, [](Tween& tween) { tween.Complete(); }, 0, 1},
      {"complete an endless restart", LoopType::Restart, -1, [](Tween& tween) { tween.Complete(); }, 1, 1},
  };
  for (const auto& [name, type, loops, action, expected, expectedCompletions] : cases) {
    SCOPED_TRACE(name);
    value = 0;
    completions = 0;
    kills = 0;
    Tween tween = ValueTween(1, 1).SetLoops(loops, type).OnComplete([this] { ++completions; }).OnKill([this] {
      ++kills;
    });
    Frames(1, 0.25f);
    action(tween);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(completions, expectedCompletions);
    // OnKill is called once in each case, also when the tween ends by completing.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
    Frames(2, 0.25f);
    EXPECT_EQ(value, expected);
    EXPECT_EQ(completions, expectedCompletions);
  }
}

TEST_F(TweenManagerTest, CompleteAllEndsFiniteTweensAndStopsEndlessOnesAtTheEndOfTheirLoop) {
  float delayed = 0;
  float endless = 0;
  ValueTween(5, 2).OnComplete([this] { ++completions; });
  TweenOf(delayed, 3, 1).SetDelay(10).OnComplete([this] { ++completions; });
  TweenOf(endless, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completions; });
  Frames(6, 0.25f);  // the endless tween is half-way back in its second loop
  tweens.CompleteAll();
  EXPECT_EQ(value, 5);
  // This tween was still in its 10 s delay, yet it goes to its end value and completes as well.
  EXPECT_EQ(delayed, 3);
  EXPECT_EQ(endless, 0);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillsByTarget) {
  float other = 0;
  float third = 0;
  // Both targets hold the same number, so only their addresses can tell them apart.
  const int first = 0;
  const int second = 0;
  const Tween a = ValueTween(1, 1).SetTarget(&first);
  const Tween b = TweenOf(other, 1, 1).SetTarget(&first);
  const Tween c = TweenOf(third, 1, 1).SetTarget(&second);
  Frames(1, 0.5f);
  tweens.Kill(&first);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  tweens.Kill(&second, true);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillAllCanCompleteEveryTween) {
  float other = 0;
  ValueTween(1, 1).OnComplete([this] { ++completions; });
  TweenOf(other, 1, 1).SetLoops(-1);
  tweens.KillAll(true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Tweens update in the order they were made, so the killer in the middle finds the earlier one
// already moved to 0.5 in that frame and the later one still at 0.25.
TEST_F(TweenManagerTest, ACallbackMayKillAnotherTweenBeforeOrAfterItsTurn) {
  float before = 0;
  float after = 0;
  Tween earlier = TweenOf(before, 1, 1);
  Tween killer = ValueTween(1, 0.5f);
  Tween later = TweenOf(after, 1, 1);
  killer.OnComplete([&] {
    earlier.Kill();
    later.Kill();
  });
  Frames(2, 0.25f);
  EXPECT_EQ(before, 0.5f);
  EXPECT_EQ(after, 0.25f);  // killed before its turn in that frame
  Frames(2, 0.25f);
  EXPECT_EQ(before, 0.5f);
  EXPECT_EQ(after, 0.25f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ATweenStartedByACallbackFirstMovesInTheNextUpdate) {
  float started = 0;
  Tween next;
  ValueTween(1, 0.5f).OnComplete([&] { next = TweenOf(started, 1, 1); });
  Frames(2, 0.25f);
  EXPECT_TRUE(next.IsActive());
  EXPECT_EQ(started, 0);
  Frames(1, 0.25f);
  EXPECT_EQ(started, 0.25f);
}

TEST_F(TweenManagerTest, ATweenMayKillItselfFromItsUpdateCallback) {
  // Declared before it is assigned, because the callback captures it by reference and uses it only
  // once updates run.
  Tween tween;
  int updates = 0;
  tween = ValueTween(1, 1)
              .OnUpdate([&] {
                if (++updates == 2) tween.Kill();
              })
              .OnComplete([this] { ++completions; })
              .OnKill([this] { ++kills; });
  Frames(5, 0.25f);
  EXPECT_EQ(updates, 2);
  // The second step's value is written before OnUpdate is called, so the kill leaves 0.5 and not
  // 0.25.
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenManagerTest, ACallbackMayReplaceItselfWhileItRuns) {
  Tween tween;
  int replaced = 0;
  // The first frame runs the outer callback, which puts the inner one in its own place while still
  // running; the other two frames run the inner one.
  tween = ValueTween(1, 1).OnUpdate([&] { tween.OnUpdate([&] { ++replaced; }); });
  Frames(3, 0.25f);
  EXPECT_EQ(replaced, 2);
}

TEST_F(TweenManagerTest, ClearOrKillAllFromACallbackIsSafe) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear" : "kill all");
    float other = 0;
    ValueTween(1, 0.25f).OnComplete([&] {
      if (clear) {
        tweens.Clear();
      } else {
        tweens.KillAll();
      }
    });
    TweenOf(other, 1, 1);
    Frames(2, 0.25f);
    // The first tween ends in the first frame and its callback removes this one before its turn,
    // so it never moves.
    EXPECT_EQ(other, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // The manager must still accept and run new tweens after being emptied in the middle of an
    // update.
    ValueTween(3, 1);
    Frames(1, 1);
    EXPECT_EQ(value, 3);
    value = 0;
  }
}

TEST_F(TweenManagerTest, ClearDropsEveryTweenWithoutCallingBack) {
  ValueTween(1, 1).OnComplete([this] { ++completions; }).OnKill([this] { ++kills; });
  tweens.Clear();
  Frames(4, 0.25f);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completions + kills, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, AStaleHandleDoesNothingEvenWhenItsSlotIsReused) {
  Tween old = ValueTween(1, 0.25f);
  Frames(1, 0.25f);
  float other = 0;
  const Tween fresh = TweenOf(other, 1, 1);
  // None of these settings may reach the fresh tween: a delay of 2 s or three loops would keep it
  // from ending within the four frames below.
  old.SetEase(Ease::InQuad).SetLoops(3).SetDelay(2).OnComplete([this] { ++completions; });
  old.Kill(true);
  old.Restart();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  Frames(4, 0.25f);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(completions, 0);

  Tween empty;
  empty.SetEase(Ease::OutBack).Kill();
  empty.Complete();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenManagerTest, WithoutAutoKillAFinishedTweenStaysAndCanRestart) {
  value = 2;
  Tween ticker = ValueTween(10, 1).SetAutoKill(false).SetDelay(0.5f).OnComplete([this] { ++completions; });
  Frames(6, 0.25f);
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(ticker.IsActive());
  // Restart puts back the start value 2 at once and runs the delay again. Three frames later 0.25
  // s of the tween have passed: 2 + 0.25 * 8 = 4.
  ticker.Restart();
  EXPECT_EQ(value, 2);
  Frames(3, 0.25f);
  EXPECT_EQ(value, 4);
  Frames(3, 0.25f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 2);
  ticker.Kill();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, BadInputIsLoggedAndFallsBackToDefaults) {
  LogCapture log;
  EXPECT_FALSE(tweens.To(std::function<float()>(), [](float) {}, 1, 1).IsActive());
  EXPECT_FALSE(tweens.Path([](Vector2) {}, CatmullRomPath(), 1).IsActive());
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(2));

  // Three bad settings add three errors to the two before. The duration falls back to zero, so the
  // first valid update below ends the tween.
  ValueTween(4, -1).SetLoops(-7).SetDelay(std::nanf(""));
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(5));
  // Each bad step is logged separately, and neither moves the tween.
  tweens.Update(std::nanf(""), -1);
  EXPECT_EQ(value, 0);
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(7));
  Frames(1, 0.01f);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, TimingCannotChangeOnceStarted) {
  LogCapture log;
  Tween tween = ValueTween(1, 1);
  Frames(1, 0.25f);
  // Both calls are refused with an error each, so the tween still ends after one second in total.
  tween.SetDelay(5).SetLoops(3);
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(2));
  Frames(3, 0.25f);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(tween.IsActive());
}

// Reserved slots are handed out as slots made on demand would be, after the freed ones, so that
// reserving room never changes the order in which tweens update and call back.
TEST_F(TweenManagerTest, ReservedRoomKeepsTheOrderOfUpdates) {
  std::vector<int> order;
  const auto make = [&](int id) { ValueTween(1, 10).OnUpdate([&order, id] { order.push_back(id); }); };
  // A zero-length tween ends in the first update and leaves a free slot, so the three below use
  // both a freed slot and reserved ones.
  ValueTween(1, 0);
  Frames(1, 1);  // it ends, and its slot is free
  tweens.Reserve({.tweens = 4});
  for (int id = 1; id <= 3; ++id) make(id);
  Frames(1, 1);
  EXPECT_THAT(order, ElementsAreArray({1, 2, 3}));
}

// Undrawn, a tween that changes only what is drawn keeps its start value until its end; a sequence
// of them, as a cloud's flight is, calls back on the same update as when drawn.
TEST_F(TweenManagerTest, ADrawingOnlyTweenSetsItsValueAtItsEndsOnlyWhileNothingIsDrawn) {
  const auto flight = [this](float& property, int& completedAt, int& frame) {
    Tween first = TweenOf(property, 4, 1).SetDrawingOnly();
    Tween second = TweenOf(property, 8, 1).SetDrawingOnly();
    // The callback's references lead to the caller's variables, not to this lambda's parameters,
    // so they stay valid after it returns.
    tweens.Sequence().Append(first).Append(second).OnComplete([&completedAt, &frame] { completedAt = frame; });
  };
  float drawn = 0;
  float undrawn = 0;
  int drawnEnd = -1;
  int undrawnEnd = -1;
  int frame = 0;
  std::vector<float> undrawnValues;
  tweens.SetDrawing(true);
  flight(drawn, drawnEnd, frame);
  // The frame number goes up only after the update, so the two seconds of flight end in the eighth
  // update with the number 7.
  for (; frame < 12; ++frame) Frames(1, 0.25f);
  tweens.SetDrawing(false);
  flight(undrawn, undrawnEnd, frame);
  for (frame = 0; frame < 12; ++frame) {
    Frames(1, 0.25f);
    undrawnValues.push_back(undrawn);
  }
  EXPECT_EQ(drawnEnd, 7);
  EXPECT_EQ(undrawnEnd, drawnEnd);
  EXPECT_EQ(drawn, 8);
  // The fourth update ends the first tween at 4, which the second holds as its start value until
  // it ends at 8 in the eighth.
  EXPECT_THAT(undrawnValues, ElementsAreArray({0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 8}));

  // Drawn again, it moves on from where its time is.
  value = 0;
  ValueTween(4, 1).SetDrawingOnly();
  Frames(1, 0.25f);
  EXPECT_EQ(value, 0);
  tweens.SetDrawing(true);
  Frames(1, 0.25f);
  // The undrawn quarter second still counted: at 0.5 s the value is half of 4.
  EXPECT_EQ(value, 2);
}

TEST_F(TweenManagerTest, ZeroDurationEndsAtTheFirstUpdate) {
  ValueTween(6, 0).OnComplete([this] { ++completions; });
  // Even without a duration, making the tween writes nothing; the end value waits for an update.
  EXPECT_EQ(value, 0);
  Frames(1, 1.0f / 60);
  EXPECT_EQ(value, 6);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace manifesto
