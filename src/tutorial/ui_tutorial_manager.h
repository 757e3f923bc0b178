// The menu's interface tutorial: a plainer sequence over the menu's own controls, shown until the
// level tutorial has been completed once. It begins once the menu is ready for it (the language
// choice of a first start comes first) and logs the tutorial's begin with its second step.
#pragma once

#include <functional>

#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_sequencer.h"

namespace manifesto {

class UITutorialManager final : public TutorialSequencer {
 public:
  explicit UITutorialManager(const TutorialContent& content);

  static UITutorialManager* Instance();

  // Set by the scene builder: true once the menu can show the tutorial.
  std::function<bool()> readyToShow;

  void Next() override;
  void Skip() override;
  bool AddsMapOffset() const override { return false; }
  bool MaskShown(const TutorialTextEntry& entry) const override { return !entry.target.empty(); }

  void Start() override;

 protected:
  void Present(const TutorialTextEntry& entry) override;

 private:
  Routine WaitUntilReady();
  void End();
};

}  // namespace manifesto
