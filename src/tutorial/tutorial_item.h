// The tutorial's step records and the entries of a sequence that show them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math_types.h"

namespace manifesto {

// One step, as authored in content/tutorial/ (its README says what each flag does).
struct TutorialItem {
  int id = 0;
  bool timePaused = false;
  bool blockedAllRaycast = false;
  bool disableGraphicMainUIRaycaster = false;
  bool enableFadePanel = false;
  bool disableContinueButton = false;
  bool enableTextPanel = false;
  std::string text;  // localization term
  bool targetIsCanvas = false;
  bool changingParent = false;
  bool masked = false;
  Vector2 offset;
  Vector2 size;
};

// A step in a sequence: what it highlights, and in the level tutorial whether it has been shown.
struct TutorialTextEntry {
  TutorialItem tutorialItem;
  // The target's name (content/tutorial/README.md); empty for none.
  std::string target;
  bool IsCompleted = false;
  // A map position handed over at run time (the converted-nation marker), in map units.
  std::optional<Vector2> runtimeTarget;

  bool operator<(const TutorialTextEntry& other) const { return tutorialItem.id < other.tutorialItem.id; }
};

// The three authored sequences.
struct TutorialContent {
  std::vector<TutorialTextEntry> level;
  std::vector<TutorialTextEntry> militarism;
  std::vector<TutorialTextEntry> menu;
};

}  // namespace manifesto
