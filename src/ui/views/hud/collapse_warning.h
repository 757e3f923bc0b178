// The HUD's warning that the movement is falling apart: a red banner under the followers counter
// that pulses while the world's followers fall fast.
#pragma once

#include <cstdint>

namespace manifesto {

namespace ui {
class Panel;
class Widget;
}  // namespace ui

// Losing this part of the followers or more every game second counts as a fast fall.
inline constexpr double kFastFallShare = 0.01;

bool FollowersFallFast(std::int64_t followers, std::int64_t followersPerSecond);

class CollapseWarning {
 public:
  // Hidden until Update finds a fast fall.
  void Build(ui::Widget& parent);
  // Once a frame: shows or hides the banner and pulses it by the real time in seconds.
  void Update(std::int64_t followers, std::int64_t followersPerSecond, double realSeconds);
  bool Shown() const;

 private:
  ui::Panel* banner_ = nullptr;
};

}  // namespace manifesto
