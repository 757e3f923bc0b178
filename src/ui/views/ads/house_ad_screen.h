// The desktop's rewarded advertisement: a full-window animated card about the game itself, drawn
// with the game's widgets, that plays for 15 real seconds with a visible countdown and a close
// button that ends it early. It says how it ended; the network reports that as a real one would.
#pragma once

#include <array>
#include <functional>

#include "ui/canvas.h"

namespace manifesto {

namespace ui {
class Icon;
class Panel;
class ProgressBar;
class Text;
}  // namespace ui

class HouseAdScreen : public ui::Canvas {
 public:
  // Real seconds an advertisement plays before it counts as watched to the end.
  static constexpr float kDuration = 15;

  HouseAdScreen() : ui::Canvas("HouseAdScreen", DrawLayer::Overlay, 100) {}

  // `ended` is called once, with true when the advertisement played to its end and false when the
  // player closed it early. Playing again while one plays is ignored.
  void Play(std::function<void(bool watchedToEnd)> ended);
  bool Playing() const { return playing_; }
  // Real seconds left.
  float Remaining() const;
  // The close button.
  void Close();

  void Awake() override;
  void Update() override;

 private:
  static constexpr int kIconCount = 8;

  void ShowProgress();
  void Finish(bool watchedToEnd);

  ui::Panel* backdrop_ = nullptr;
  ui::Panel* card_ = nullptr;
  ui::Text* pitch_ = nullptr;
  ui::Text* countdown_ = nullptr;
  ui::ProgressBar* progress_ = nullptr;
  std::array<ui::Icon*, kIconCount> icons_{};
  std::function<void(bool)> ended_;
  bool playing_ = false;
  float elapsed_ = 0;
  int pitchShown_ = -1;
  int secondsShown_ = -1;
};

}  // namespace manifesto
