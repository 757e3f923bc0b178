// The object that lives for the whole run: start-up and the loading screen, the selected ideology
// and difficulty, the player's progress, starting and leaving levels, and the end-of-level wipe.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "game/freedom_mode_data.h"
#include "game/ideology_data.h"
#include "game/ideology_item.h"
#include "game/ideology_rules.h"
#include "platform/event.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"

namespace manifesto {

// Scene indexes.
inline constexpr int kStartupScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kLevelScene = 2;

class MyGameManager : public SceneObject {
 public:
  MyGameManager() : SceneObject("MyGameManager") {}

  static MyGameManager* Instance();

  // Content set by the scene builder.
  std::vector<int> bonusReward{1, 1};
  std::vector<IdeologyItem> ideologyItems;
  std::vector<BonusItem> bonusItems;
  const std::vector<BonusItem>& BonusItems() const { return bonusItems; }

  const IdeologyItem& Ideology() const;
  GameDifficult Difficult() const { return difficult_; }
  const std::string& IdeologyCustomName() const { return ideologyCustomName_; }
  const IdeologyItem* PrevIdeology() const { return prevIdeology_; }
  IdeologyData& IdeologiesData() { return ideologiesData_; }
  const std::optional<manifesto::FreedomModeData>& FreedomModeData() const { return freedomModeData_; }
  void SetFreedomModeData(std::optional<manifesto::FreedomModeData> data) { freedomModeData_ = std::move(data); }

  // A daily entry gift is due, and an extra seasonal one as well.
  bool BonusReward = false;
  bool AdditionalReward = false;

  bool IsFreedomMode() const { return Is(IdeologyType::FreedomMode) && freedomModeData_.has_value(); }
  // What the selected ideology changes in the rules.
  const IdeologyRules& Rules() const { return RulesOf(Ideology().ideologyType); }
  bool WarMode() const;

  Event<> onIdeologySelected;
  // Raised where the online store must drop its callbacks (a level starts or is left).
  Event<> onlineDelegatesCleared;

  void SelectIdeology(const IdeologyItem& item);
  void SelectIdeology(IdeologyType type);
  void SetDifficult(GameDifficult difficult);
  void SetIdeologyCustomName(std::string name);
  // The player named the ideology, or a started level stored its name.
  bool HasIdeologyCustomName() const;
  void StartGame();
  // The stored level again, on its stored difficulty (Easy when that reads as none).
  void ContinueStoredLevel();
  void RestartGame();
  void ResetLevelData();
  void Victory();
  std::vector<manifesto::BonusReward> GetRandomBonusReward();

  // The loading screen's state, drawn by its view.
  void SetDisplayLoadingScreen(bool display) { loadingScreenShown_ = display; }
  bool LoadingScreenShown() const { return loadingScreenShown_; }
  float LoadingProgressFill() const { return loadingProgressFill_; }

  void Awake() override;

 private:
  bool Is(IdeologyType type) const { return Ideology().ideologyType == type; }
  Routine LoadingScreenRoutine(std::shared_ptr<const SceneLoadProgress> load);
  void SetLoadingFill(float fill);

  std::size_t ideologyIndex_ = 0;
  GameDifficult difficult_ = GameDifficult::Easy;
  std::string ideologyCustomName_;
  const IdeologyItem* prevIdeology_ = nullptr;
  IdeologyData ideologiesData_;
  std::optional<manifesto::FreedomModeData> freedomModeData_;
  bool loadingScreenShown_ = false;
  float loadingProgressFill_ = 0;
  std::shared_ptr<const SceneLoadProgress> sceneToLoad_;
};

}  // namespace manifesto
