// Game time (scaled by the time scale), real time and the frame's deltas; the main loop owns it.
#pragma once

#include <cstdint>

namespace manifesto {

class Clock {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  // A long stall (a debugger, a slow disk) must not turn into one huge simulation step.
  static constexpr float kMaximumDelta = 1.0f / 3.0f;

  // Advances one frame by the real seconds since the previous one. In fixed-step mode every
  // frame lasts kFixedStep of real time whatever was measured, so runs are reproducible.
  void Advance(float measuredRealDelta);

  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float TimeScale() const { return timeScale_; }
  void SetFixedStep(bool fixed) { fixedStep_ = fixed; }
  bool FixedStep() const { return fixedStep_; }

  // Game seconds of this frame (real delta times the time scale).
  float DeltaTime() const { return deltaTime_; }
  // Real seconds of this frame.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game seconds since the engine started.
  double Time() const { return time_; }
  // Real seconds since the engine started.
  double RealTime() const { return realTime_; }
  // Game seconds since the last scene load.
  double TimeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  void MarkLevelLoaded() { levelLoadTime_ = time_; }
  std::uint64_t FrameCount() const { return frameCount_; }

 private:
  float timeScale_ = 1;
  bool fixedStep_ = false;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  double levelLoadTime_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace manifesto
