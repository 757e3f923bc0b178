// The tutorial's overlay over a screen: the input-blocking and darkening panels, the dark mask
// with a window cut around a map target, the frame around an interface target or a perk slot,
// and the text panel with its continue and skip buttons (a skip asks first). It follows one
// sequencer, the level's or the menu's, and shows its current step once presented; it changes the
// game only by calling the sequencer (and the propaganda demonstration when its card is pressed).
//
// A control the step lifts above the overlay keeps its place in its own screen: the blocking and
// darkening panels leave a window around it instead, so it stays bright and takes the tap.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/math_types.h"
#include "tutorial/tutorial_clickable_object.h"
#include "ui/canvas.h"

namespace manifesto {

class LevelManager;
class MapCamera;
class TutorialSequencer;
class TutorialShade;
struct TutorialTextEntry;

namespace ui {
class Button;
class Panel;
class Text;
}  // namespace ui

class TutorialOverlay final : public ui::Canvas {
 public:
  // Drawn over every other screen.
  static constexpr int kSortOrder = 500;

  // `camera` maps map targets onto the screen and `level` finds their nations; both null in the
  // menu. `ideology` names the per-ideology variants of the texts ("" for none). `mapControl`, the
  // map's pan and zoom, is switched off while the tutorial shows, so what it points at stays put.
  TutorialOverlay(TutorialSequencer& sequencer, const MapCamera* camera, const LevelManager* level,
                  std::string ideology, SceneObject* mapControl = nullptr);
  ~TutorialOverlay() override;

  // The step on screen: its highlight window and frame in window pixels (the frame empty for a
  // map target), for the tests.
  std::optional<Rect> HighlightWindow() const { return window_; }
  std::optional<Rect> HighlightFrame() const { return frame_; }
  // The index of the step on screen; -1 for none.
  int ShownStep() const { return shownIndex_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Cutout {
    std::array<ui::Panel*, 4> sides{};
  };

  // Four invisible panels that take every tap but one window's.
  Cutout AddBlockingCutout(const std::string& id);
  void BuildTextPanel();
  void BuildSkipPanel();
  void Follow();
  void ShowStep(const TutorialTextEntry& entry);
  void HideAll();
  void Ended();
  // Places the four sides around `hole` (window pixels), or one side over the whole screen.
  void PlaceCutout(Cutout& cutout, bool shown, const std::optional<Rect>& hole);
  static void PlaceShade(TutorialShade& shade, bool shown, const std::optional<Rect>& hole);
  void PlaceInPixels(ui::Widget& widget, const Rect& rect);
  // The target on screen (window pixels) and whether it is an interface control; none while it
  // is not there.
  std::optional<Rect> InterfaceTargetRect(const TutorialTextEntry& entry) const;
  std::optional<Rect> MapTargetRect(const TutorialTextEntry& entry) const;
  void SwitchScreensInput(bool on);
  bool IsTarget(const ui::Widget& widget) const;
  void OnPressed(ui::Widget& widget);
  void OnClicked(ui::Widget& widget);
  void Continue();
  float OrthographicSize() const;

  TutorialSequencer* sequencer_;
  const MapCamera* camera_;
  const LevelManager* level_;
  std::string ideology_;
  SceneObject* mapControl_;
  bool mapControlSwitchedOff_ = false;
  Subscription presented_;
  Subscription ended_;
  Subscription pressed_;
  Subscription clicked_;

  TutorialShade* mask_ = nullptr;
  TutorialShade* fade_ = nullptr;
  Cutout blocker_;
  ui::Panel* frameWidget_ = nullptr;
  ui::Panel* textPanel_ = nullptr;
  ui::Text* text_ = nullptr;
  ui::Button* continueButton_ = nullptr;
  ui::Button* skipButton_ = nullptr;
  ui::Panel* skipPanel_ = nullptr;

  // The index of the step on screen; -1 for none.
  int shownIndex_ = -1;
  TutorialClickableObject clickable_;
  // The step's widget target did not exist when the step was presented.
  bool targetMissing_ = false;
  std::vector<ui::Canvas*> switchedOff_;
  std::optional<Rect> window_;
  std::optional<Rect> frame_;
};

}  // namespace manifesto
