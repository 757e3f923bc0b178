// Sequences: timeline placement, callbacks, loops, nested tweens, control and rejected additions.
#include "platform/tween_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/property_tweens.h"
#include "platform/support/log_capture.h"
#include "platform/tween_manager.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Steps a TweenManager by hand and checks where a sequence puts its tweens and callbacks in time.
// Tweens write to plain floats through captured references, and callbacks add a name and a time to
// one shared list, so a test compares values and order of events after a chosen number of steps. A
// sequence is built first and then advanced, because additions are refused once it has started.
// The steps are mostly binary fractions such as 0.25 and 0.5, which add up without rounding and
// allow exact comparison of floats.
class TweenSequenceTest : public ::testing::Test {
 protected:
  Tween TweenOf(float& property, float end, float duration) {
    // Both lambdas hold the property by reference, so the float must outlive the last update of
    // the tween. No start value is passed: the tween has to read it through the getter.
    return tweens.To([&property] { return property; }, [&property](float next) { property = next; }, end, duration);
  }
  // Records "name@time" when called, the time being the seconds the test has stepped.
  std::function<void()> Mark(std::string name) {
    // The time is read when the callback runs, not when it is made. Cutting "0.500000" to four
    // characters gives "0.50", which keeps two decimals only below ten seconds.
    return [this, name] { events.push_back(name + "@" + std::to_string(elapsed).substr(0, 4)); };
  }
  void Frames(int count, float delta) {
    for (int frame = 0; frame < count; ++frame) {
      // Time moves before the update, so an event is stamped with the end of the step it fires in:
      // a callback at 0 on the timeline reads 0.25 after a first step of 0.25.
      elapsed += delta;
      // Both clocks get the same delta here; a test that needs them to differ calls Update itself.
      tweens.Update(delta, delta);
    }
  }

  TweenManager tweens;
  float value = 0;
  float other = 0;
  float elapsed = 0;
  std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, PlacesTweensIntervalsAndCallbacksOnItsTimeline) {
  float a = 0, b = 0, d = 0, e = 0;
  TweenSequence sequence = tweens.Sequence();
  // A fills 0 to 1 and B joins at A's start. The interval moves the end to 1.5, where C fires and
  // D starts, to end at 2. E is inserted at 0.25 and ends at 0.5, without moving the end.
  sequence.Append(TweenOf(a, 1, 1).OnComplete(Mark("A")))
      .Join(TweenOf(b, 1, 0.5f).OnComplete(Mark("B")))
      .AppendInterval(0.5f)
      .AppendCallback(Mark("C"))
      .Append(TweenOf(d, 1, 0.5f).OnComplete(Mark("D")))
      .Insert(0.25f, TweenOf(e, 1, 0.25f).OnComplete(Mark("E")));
  sequence.OnComplete(Mark("sequence"));
  Frames(1, 0.25f);
  EXPECT_EQ(a, 0.25f);
  EXPECT_EQ(b, 0.5f);
  EXPECT_EQ(e, 0);
  Frames(7, 0.25f);
  EXPECT_THAT(events, ElementsAre("B@0.50", "E@0.50", "A@1.00", "C@1.50", "D@2.00", "sequence@2.00"));
  EXPECT_FALSE(sequence.IsActive());
  // Tweens inside a sequence count as active too, so zero shows that they went with it.
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, ALaterTweenStartsFromWhereTheEarlierOneLeftTheValue) {
  TweenSequence sequence = tweens.Sequence();
  // The second tween must read its start when its turn comes. At 1.5 s it is halfway from 10 to 0,
  // which gives 5; a start read at creation would be 0 and the value would not move.
  sequence.Append(TweenOf(value, 10, 1)).Append(TweenOf(value, 0, 1));
  Frames(3, 0.5f);
  EXPECT_EQ(value, 5);
  Frames(1, 0.5f);
  EXPECT_EQ(value, 0);
}

TEST_F(TweenSequenceTest, ACallbackAtTheStartFiresOnTheFirstUpdate) {
  tweens.Sequence().AppendCallback(Mark("start")).AppendInterval(1).AppendCallback(Mark("end"));
  // An update in which no time passes does not start the sequence, so even a callback at 0 waits.
  tweens.Update(0, 0);
  EXPECT_THAT(events, IsEmpty());
  Frames(1, 0.25f);
  EXPECT_THAT(events, ElementsAre("start@0.25"));
  Frames(3, 0.25f);
  EXPECT_THAT(events, ElementsAre("start@0.25", "end@1.00"));
}

TEST_F(TweenSequenceTest, ASequenceOfOnlyCallbacksRunsThemAllAtOnce) {
  TweenSequence sequence = tweens.Sequence();
  sequence.AppendCallback(Mark("first")).AppendCallback(Mark("second"));
  Frames(1, 0.1f);
  EXPECT_THAT(events, ElementsAre("first@0.10", "second@0.10"));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, RestartLoopsReplayTheTweensAndTheCallbacks) {
  TweenSequence sequence = tweens.Sequence();
  sequence.AppendCallback(Mark("start")).Append(TweenOf(value, 1, 1)).AppendCallback(Mark("end"));
  sequence.SetLoops(2, LoopType::Restart);
  std::vector<float> values;
  for (int step = 0; step < 4; ++step) {
    Frames(1, 0.5f);
    values.push_back(value);
  }
  // The step that ends the first loop also begins the second, so the value reads 0 at 1.0 s and
  // "start" follows "end" within that step. After the last loop the value stays at 1.
  EXPECT_THAT(values, ElementsAre(0.5f, 0, 0.5f, 1));
  EXPECT_THAT(events, ElementsAre("start@0.50", "end@1.00", "start@1.00", "end@2.00"));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayBackAndPassTheirCallbacksBothWays) {
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(TweenOf(value, 1, 1)).AppendCallback(Mark("middle")).Append(TweenOf(other, 1, 1));
  sequence.SetLoops(2, LoopType::Yoyo);
  std::vector<std::pair<float, float>> values;
  for (int step = 0; step < 8; ++step) {
    Frames(1, 0.5f);
    values.emplace_back(value, other);
  }
  EXPECT_THAT(values, ElementsAre(std::pair(0.5f, 0.f), std::pair(1.f, 0.f), std::pair(1.f, 0.5f), std::pair(1.f, 1.f),
                                  std::pair(1.f, 0.5f), std::pair(1.f, 0.f), std::pair(0.5f, 0.f), std::pair(0.f, 0.f)));
  // The callback sits at 1 on a timeline of 2 s. The way back passes it again one second after the
  // turn, at 3.
  EXPECT_THAT(events, ElementsAre("middle@1.00", "middle@3.00"));
}

// Tweens a sequence has played to their end, and those it has not reached, are played again once
// it turns forwards after playing back.
TEST_F(TweenSequenceTest, AYoyoThatTurnsForwardsAgainReplaysItsTweens) {
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(TweenOf(value, 1, 1)).AppendCallback(Mark("middle")).Append(TweenOf(other, 1, 1));
  sequence.SetLoops(3, LoopType::Yoyo);
  std::vector<std::pair<float, float>> values;
  for (int step = 0; step < 12; ++step) {
    Frames(1, 0.5f);
    // The first eight steps are the passes there and back, 4 s in all; just the third pass is
    // recorded.
    if (step >= 8) values.emplace_back(value, other);
  }
  EXPECT_THAT(values, ElementsAre(std::pair(0.5f, 0.f), std::pair(1.f, 0.f), std::pair(1.f, 0.5f), std::pair(1.f, 1.f)));
  EXPECT_THAT(events, ElementsAre("middle@1.00", "middle@3.00", "middle@5.00"));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, AYoyoPlaysBackTheWayItCame) {
  float third = 0;
  TweenSequence inner = tweens.Sequence();
  inner.Append(TweenOf(third, 2, 0.5f)).Append(TweenOf(third, -1, 0.5f).SetEase(Ease::InQuad));
  TweenSequence sequence = tweens.Sequence();
  // Three loops of 0.5 s end at 1.5. The inserted tween starts at 0.25, waits 0.5 and runs for 1,
  // so it pushes the end to 1.75, and the inner sequence of 1 s is appended after that: 2.75 in
  // all.
  sequence.Append(TweenOf(value, 1, 0.5f).SetLoops(3, LoopType::Restart).SetEase(Ease::OutCubic))
      .Insert(0.25f, TweenOf(other, 5, 1).SetDelay(0.5f))
      .Append(inner);
  sequence.SetLoops(2, LoopType::Yoyo);
  // The timeline lasts 2.75 s (22 steps of 0.125 s); step 22 - n mirrors step 22 + n.
  std::vector<std::vector<float>> there;
  std::vector<std::vector<float>> back;
  for (int step = 1; step <= 44; ++step) {
    Frames(1, 0.125f);
    // Step 22 is the turn and its own mirror, and step 44 mirrors the unrecorded start, so both
    // are left out and each list holds 21 entries.
    if (step < 22) there.push_back({value, other, third});
    if (step > 22 && step < 44) back.push_back({value, other, third});
  }
  // Once reversed, the list begins with step 43, the mirror of step 1, and equal indexes can be
  // compared.
  std::reverse(back.begin(), back.end());
  ASSERT_EQ(there.size(), back.size());
  for (std::size_t index = 0; index < there.size(); ++index) {
    for (std::size_t property = 0; property < 3; ++property)
      EXPECT_NEAR(there[index][property], back[index][property], 1e-5f) << index << " " << property;
  }
  EXPECT_EQ(value, 0);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(third, 0);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, ALoopingTweenInsideASequenceTakesAllItsLoops) {
  // A marker tints back and forth ten times (five seconds, ending on the first tint), then shrinks.
  Color tint{1, 1, 1, 1};
  Vector2 scale{1, 1};
  TweenSequence sequence = tweens.Sequence();
  // Ten loops of 0.5 s take 5 s. An even number of yoyo loops ends on the first tint, and the
  // scale must not move before then.
  sequence.Append(TweenColor(tweens, tint, Color{0.5f, 0.5f, 0.5f, 1}, 0.5f).SetLoops(10, LoopType::Yoyo))
      .Append(TweenScale(tweens, scale, Vector2{0, 0}, 0.5f))
      .AppendCallback(Mark("hidden"));
  Frames(4, 0.25f);
  EXPECT_EQ(tint, (Color{1, 1, 1, 1}));
  Frames(1, 0.25f);
  EXPECT_EQ(tint, (Color{0.75f, 0.75f, 0.75f, 1}));
  Frames(15, 0.25f);
  EXPECT_EQ(tint, (Color{1, 1, 1, 1}));
  EXPECT_EQ(scale, Vector2(1, 1));
  EXPECT_THAT(events, IsEmpty());
  Frames(1, 0.25f);
  EXPECT_EQ(scale, Vector2(0.5f, 0.5f));
  Frames(1, 0.25f);
  EXPECT_EQ(scale, Vector2(0, 0));
  EXPECT_THAT(events, ElementsAre("hidden@5.50"));
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsTweens) {
  int kills = 0;
  const Tween inner = TweenOf(value, 1, 1).OnKill([&kills] { ++kills; });
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(inner).AppendCallback(Mark("never"));
  // The sequence and the tween inside it are counted separately.
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  Frames(1, 0.5f);
  sequence.Kill();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_EQ(kills, 1);
  Frames(2, 0.5f);
  // Killing leaves the value where it was, without a jump to the end.
  EXPECT_EQ(value, 0.5f);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, ATweenKilledByTargetLeavesTheSequenceWhichKeepsItsSchedule) {
  // Only the address matters: it is the key by which the tween is found and killed.
  const int marker = 0;
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(TweenOf(value, 1, 1).SetTarget(&marker)).AppendCallback(Mark("after")).Append(TweenOf(other, 1, 1));
  Frames(1, 0.5f);
  tweens.Kill(&marker);
  // The gap left by the killed tween is not closed. "after" still fires at 1.0 and the next tween
  // still starts there, so it is halfway at 1.5.
  Frames(2, 0.5f);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(other, 0.5f);
  EXPECT_THAT(events, ElementsAre("after@1.00"));
  EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, CompletingJumpsEveryTweenToItsEndAndRunsEachCallbackOnce) {
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(TweenOf(value, 3, 1).OnComplete(Mark("value")))
      .AppendCallback(Mark("between"))
      .Append(TweenOf(other, 4, 1))
      .AppendCallback(Mark("last"));
  sequence.OnComplete(Mark("sequence"));
  Frames(1, 0.5f);
  // Completing runs what is left in timeline order within this call. No step passes, so each event
  // carries 0.50.
  sequence.Complete();
  EXPECT_EQ(value, 3);
  EXPECT_EQ(other, 4);
  EXPECT_THAT(events, ElementsAre("value@0.50", "between@0.50", "last@0.50", "sequence@0.50"));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, CompletingATweenInsideASequenceTakesItOut) {
  const Tween inner = TweenOf(value, 3, 1);
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(inner).Append(TweenOf(other, 1, 1));
  Frames(1, 0.5f);
  // A Tween is a handle: completing this copy completes the tween inside the sequence, while the
  // const original stays usable.
  Tween(inner).Complete();
  EXPECT_EQ(value, 3);
  Frames(2, 0.5f);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(other, 0.5f);
}

TEST_F(TweenSequenceTest, CompleteAllRunsTheCallbacksOfEveryLoopLeft) {
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(TweenOf(value, 1, 1)).AppendCallback(Mark("loop"));
  sequence.SetLoops(3);
  // This stops halfway through the first of three loops, so all three callbacks are still due.
  Frames(1, 0.5f);
  tweens.CompleteAll();
  EXPECT_THAT(events, ElementsAre("loop@0.50", "loop@0.50", "loop@0.50"));
  EXPECT_EQ(value, 1);
}

TEST_F(TweenSequenceTest, SequencesNest) {
  TweenSequence inner = tweens.Sequence();
  inner.Append(TweenOf(value, 1, 1)).AppendCallback(Mark("inner"));
  TweenSequence outer = tweens.Sequence();
  // The inner sequence takes the span from 1 to 2 and the last tween 2 to 3. The inner callback
  // therefore fires at 2.00 on the outer timeline.
  outer.AppendInterval(1).Append(inner).Append(TweenOf(other, 1, 1));
  outer.OnComplete(Mark("outer"));
  Frames(3, 0.5f);
  EXPECT_EQ(value, 0.5f);
  Frames(1, 0.5f);
  EXPECT_THAT(events, ElementsAre("inner@2.00"));
  Frames(2, 0.5f);
  EXPECT_EQ(other, 1);
  EXPECT_THAT(events, ElementsAre("inner@2.00", "outer@3.00"));
}

TEST_F(TweenSequenceTest, ARestartedSequenceReplaysFromItsStartValues) {
  value = 2;
  TweenSequence sequence = tweens.Sequence();
  sequence.AppendCallback(Mark("start")).Append(TweenOf(value, 4, 1)).Append(TweenOf(other, 1, 1));
  // Without this the sequence would be gone once it ended at 2 s, and there would be nothing to
  // restart.
  sequence.SetAutoKill(false);
  Frames(5, 0.5f);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(sequence.IsActive());
  sequence.Restart();
  // Restart puts the start values back at once, before any update; the callback at 0 waits for the
  // next step, at 3.00.
  EXPECT_EQ(value, 2);
  EXPECT_EQ(other, 0);
  Frames(1, 0.5f);
  EXPECT_EQ(value, 3);
  EXPECT_THAT(events, ElementsAre("start@0.50", "start@3.00"));
}

TEST_F(TweenSequenceTest, RunsOnItsOwnClock) {
  TweenSequence sequence = tweens.Sequence();
  sequence.Append(TweenOf(value, 1, 1).SetUpdate(true));
  // The first delta is zero, so nothing moves: SetUpdate on a tween inside has no effect, and the
  // sequence's own setting picks the clock.
  tweens.Update(0, 0.5f);
  EXPECT_EQ(value, 0);
  sequence.SetUpdate(true);
  tweens.Update(0, 0.5f);
  EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsOwnSequence) {
  TweenSequence sequence = tweens.Sequence();
  // The kill comes in the middle of an update. The next callback and the tween were due in that
  // same step, yet must not run.
  sequence.AppendCallback([&] { sequence.Kill(); }).AppendCallback(Mark("never")).Append(TweenOf(value, 1, 1));
  Frames(3, 0.5f);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_EQ(value, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, ACallbackMayCompleteItsOwnSequence) {
  TweenSequence sequence = tweens.Sequence();
  // Completing from inside a callback plays the rest at once, and the update already under way
  // must not run "end" a second time.
  sequence.AppendCallback([&] { sequence.Complete(); }).Append(TweenOf(value, 1, 1)).AppendCallback(Mark("end"));
  Frames(1, 0.25f);
  EXPECT_EQ(value, 1);
  EXPECT_THAT(events, ElementsAre("end@0.25"));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, RejectsAdditionsThatWouldBreakItsTimeline) {
  LogCapture log;
  const Tween started = TweenOf(other, 1, 10);
  Frames(1, 0.1f);
  TweenSequence first = tweens.Sequence();
  const Tween shared = TweenOf(value, 1, 1);
  first.Append(shared);
  TweenSequence second = tweens.Sequence();
  Tween ended = TweenOf(value, 1, 1);
  ended.Kill();
  // One error each: a tween already started, one owned by another sequence, the sequence itself, a
  // killed tween, a negative interval and a null callback. A refused call still returns the
  // sequence, so the chain goes on.
  second.Append(started).Append(shared).Append(second).Append(ended).AppendInterval(-1).AppendCallback(nullptr);
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(6));
  Frames(1, 0.5f);
  // The sequence has begun playing, so even a fresh tween is refused.
  first.Append(TweenOf(other, 0, 1));
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(7));
  EXPECT_EQ(value, 0.5f);
  EXPECT_FALSE(second.IsActive());  // empty, so it ended at once
}

TEST_F(TweenSequenceTest, AnEndlessTweenPlaysOnceInside) {
  LogCapture log;
  TweenSequence sequence = tweens.Sequence();
  // A tween without end would leave "done" no place on the timeline, so it is cut to one loop with
  // a warning.
  sequence.Append(TweenOf(value, 1, 1).SetLoops(-1)).AppendCallback(Mark("done"));
  EXPECT_THAT(log.Lines(LogLevel::Warning), SizeIs(1));
  Frames(2, 0.5f);
  EXPECT_EQ(value, 1);
  EXPECT_THAT(events, ElementsAre("done@1.00"));
}

}  // namespace
}  // namespace manifesto
