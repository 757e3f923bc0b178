/*
 * Runs the game from start-up to the end of a level, keeping the selection and progress in memory
 * and mirroring them in the stored preferences. Awake restores that state and starts the loading
 * screen; the Select and Set methods change it, and StartGame stores the difficulty before it
 * loads the level scene. Victory and RestartGame both end in ResetLevelData, which wipes the
 * level's keys and keeps the profile's. Ideology types serve as indexes into ideologyItems and the
 * progress states, so those lists must follow the enum's order.
 */
#include "game/my_game_manager.h"

#include <string>

#include "game/stored_keys.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/record_json.h"
#include "platform/tween_manager.h"

namespace manifesto {

namespace {

// The ideology shown before content is loaded, so Ideology() never dangles.
const IdeologyItem& FallbackIdeology() {
  // A function-local static lives until the program ends, so the reference Ideology() hands out
  // stays valid.
  static const IdeologyItem fallback;
  return fallback;
}

// A stored index beyond its list reads as the first entry.
std::size_t BoundedIndex(int stored, std::size_t count, std::string_view key) {
  // With 5 entries, a stored 3 stays 3, while 7 or -1 gives 0 with a warning. An empty list also
  // gives 0, which is no valid index there, so callers test for emptiness themselves.
  if (stored >= 0 && static_cast<std::size_t>(stored) < count) return static_cast<std::size_t>(stored);
  if (stored != 0) LogWarning(std::string("Stored \"") + std::string(key) + "\" is out of range: " + std::to_string(stored));
  return 0;
}

}  // namespace

MyGameManager* MyGameManager::Instance() { return Engine::Current().Instance<MyGameManager>(); }

const IdeologyItem& MyGameManager::Ideology() const {
  return ideologyIndex_ < ideologyItems.size() ? ideologyItems[ideologyIndex_] : FallbackIdeology();
}

// Freedom mode without its data counts as no war, since the optional is tested before it is read.
bool MyGameManager::WarMode() const {
  if (Rules().warMode) return true;
  return Ideology().ideologyType == IdeologyType::FreedomMode && freedomModeData_ && freedomModeData_->WarMode;
}

// The content lists must be filled before this runs, because stored indexes are checked against
// their sizes.
void MyGameManager::Awake() {
  // A second manager leaves before it touches preferences or starts a loading routine, so the
  // first one's state stands.
  if (Instance() != this) {
    Destroy();
    return;
  }
  DontDestroyOnLoad();
  engine().targetFrameRate = 60;

  StartRoutine(LoadingScreenRoutine(engine().scenes().LoadSceneAsync(kMenuScene)));

  Preferences& preferences = engine().preferences();
  const std::string storedProgress = ReadString(preferences, keys::IdeologiesData);
  IdeologyData stored;
  if (!storedProgress.empty() && FromJson(storedProgress, stored, keys::IdeologiesData.name)) {
    // Every ideology is selectable: only won states are carried over.
    ideologiesData_ = IdeologyData{};
    for (std::size_t i = 0; i < stored.ideologiesState.size(); ++i) {
      // Victory stores wins as 2 and up, so a stored 3 is kept while a 1 falls back to the default
      // state.
      if (stored.ideologiesState[i] > 1) ideologiesData_.ideologiesState[i] = stored.ideologiesState[i];
    }
  } else {
    ideologiesData_ = IdeologyData{};
  }
  Write(preferences, keys::IdeologiesData, ToJson(ideologiesData_));

  ideologyIndex_ = BoundedIndex(ReadInt(preferences, keys::IdeologyIndex), ideologyItems.size(), keys::IdeologyIndex.name);
  ideologyCustomName_ = ReadString(preferences, keys::IdeologyCustomName);
  prevIdeology_ = nullptr;
  if (Has(preferences, keys::PrevIdeologyIndex)) {
    // Beyond the list (or with no list at all) there is no previous level to show, not the first ideology's.
    const int previous = ReadInt(preferences, keys::PrevIdeologyIndex);
    if (previous >= 0 && static_cast<std::size_t>(previous) < ideologyItems.size()) {
      // Points into ideologyItems, so the vector must not grow or be replaced while this pointer
      // is in use.
      prevIdeology_ = &ideologyItems[static_cast<std::size_t>(previous)];
    } else if (previous >= 0) {
      LogError("Stored \"PrevIdeologyIndex\" names no ideology: " + std::to_string(previous) + "; none is shown");
    }
  }

  Localization& localization = engine().localization();
  const auto& languages = localization.Languages();
  // Without this test an empty language list would be indexed at 0.
  if (!languages.empty()) {
    const std::size_t language =
        BoundedIndex(ReadInt(preferences, keys::LanguageIndex), languages.size(), keys::LanguageIndex.name);
    localization.SetCurrentLanguage(languages[language].code);
  }

  freedomModeData_.reset();
  const std::string freedom = ReadString(preferences, keys::FreedomModeData);
  manifesto::FreedomModeData data;
  // Text that is missing or fails to parse leaves the optional empty, and IsFreedomMode() then
  // answers false.
  if (!freedom.empty() && FromJson(freedom, data, keys::FreedomModeData.name)) freedomModeData_ = data;
}

void MyGameManager::SetLoadingFill(float fill) { loadingProgressFill_ = fill < 0 ? 0 : fill > 1 ? 1 : fill; }

// The load is taken by value, so the coroutine shares its ownership across every suspension.
Routine MyGameManager::LoadingScreenRoutine(std::shared_ptr<const SceneLoadProgress> load) {
  sceneToLoad_ = load;
  float total = 0;
  SetDisplayLoadingScreen(true);
  while (!load->isDone) {
    total += load->progress * 0.5f;
    SetLoadingFill(total);
    co_await NextFrame{};
  }
  while (total < 1) {
    // Once the scene is loaded the bar fills at its own pace: from 0.55, the missing 0.45 takes 5
    // units of unscaled time at 0.09 each.
    total += engine().clock().UnscaledDeltaTime() * 0.09f;
    SetLoadingFill(total);
    co_await NextFrame{};
  }
  SetLoadingFill(1);
  SetDisplayLoadingScreen(false);
  SetLoadingFill(0);
}

void MyGameManager::SelectIdeology(const IdeologyItem& item) { SelectIdeology(item.ideologyType); }

// An unknown type changes nothing and raises no event. The event comes last, so listeners already
// see the new index.
void MyGameManager::SelectIdeology(IdeologyType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= ideologyItems.size()) {
    LogError("SelectIdeology: no ideology with type " + std::to_string(index));
    return;
  }
  ideologyIndex_ = index;
  Write(engine().preferences(), keys::IdeologyIndex, static_cast<int>(index));
  onIdeologySelected.Raise();
}

// Held in memory only; StartGame writes it to the preferences.
void MyGameManager::SetDifficult(GameDifficult difficult) {
  difficult_ = difficult;
  LogInfo("Set difficult: " + std::string(GameDifficultName(difficult)));
}

void MyGameManager::SetIdeologyCustomName(std::string name) {
  ideologyCustomName_ = std::move(name);
  Write(engine().preferences(), keys::IdeologyCustomName, ideologyCustomName_);
}

// Asks the preferences, not the member: the wipe deletes the key but leaves the old text in
// ideologyCustomName_.
bool MyGameManager::HasIdeologyCustomName() const { return Has(engine().preferences(), keys::IdeologyCustomName); }

void MyGameManager::StartGame() {
  Preferences& preferences = engine().preferences();
  if (!Has(preferences, keys::IdeologyCustomName)) {
    // Stores the translated name as text, so a later language change does not alter it for this
    // level.
    SetIdeologyCustomName(engine().localization().GetTranslation(Ideology().nameTerm));
  }
  prevIdeology_ = nullptr;
  Write(preferences, keys::PrevIdeologyIndex, -1);
  onlineDelegatesCleared.Raise();
  Write(preferences, keys::Difficult, static_cast<int>(difficult_));
  preferences.Save();
  engine().scenes().LoadScene(kLevelScene);
}

void MyGameManager::ContinueStoredLevel() {
  const int stored = ReadInt(engine().preferences(), keys::Difficult);
  GameDifficult difficult = GameDifficult::Easy;
  if (stored >= 0 && stored < kDifficultyCount) {
    difficult = static_cast<GameDifficult>(stored);
  } else {
    LogError("MyGameManager: stored Difficult " + std::to_string(stored) + " is no difficulty; resuming on Easy");
  }
  // Must come before StartGame, which writes difficult_ back over the stored value.
  SetDifficult(difficult);
  StartGame();
}

void MyGameManager::RestartGame() {
  engine().tweens().CompleteAll();
  engine().tweens().Clear();
  // Saves the preferences itself, so the wipe is stored before the menu loads.
  ResetLevelData();
  onlineDelegatesCleared.Raise();
  engine().scenes().LoadScene(kMenuScene);
}

void MyGameManager::ResetLevelData() {
  Preferences& preferences = engine().preferences();
  // Every profile key is read with its table default and written back, so after a wipe they all exist.
  struct Kept {
    const StoredKey* key;
    int intValue;
    float floatValue;
    std::string stringValue;
  };
  std::vector<Kept> kept;
  // Values must be collected before DeleteAll. Each key is read as all three types, and the switch
  // below writes back only the one its table entry names.
  for (const StoredKey& key : kStoredKeys) {
    if (key.family != KeyFamily::Profile) continue;
    kept.push_back({&key, ReadInt(preferences, key), ReadFloat(preferences, key), ReadString(preferences, key)});
  }
  // Without an announced win both previous-win keys become -1.
  const bool hasPrevious = Has(preferences, keys::PrevIdeologyIndex);

  // Level keys go here too, including the custom name, so the next new level starts with the
  // translated name unless the player types one.
  preferences.DeleteAll();

  for (const Kept& value : kept) {
    switch (value.key->type) {
      case StoredType::Int: Write(preferences, *value.key, value.intValue); break;
      case StoredType::Float: Write(preferences, *value.key, value.floatValue); break;
      case StoredType::String: Write(preferences, *value.key, value.stringValue); break;
    }
  }
  // The flag was taken before the wipe because the loop above has just written PrevIdeologyIndex
  // for every case. PrevDifficultIndex needs the explicit -1, as its table default is 0.
  if (!hasPrevious) {
    Write(preferences, keys::PrevIdeologyIndex, -1);
    Write(preferences, keys::PrevDifficultIndex, -1);
  }
  Write(preferences, keys::FirstEnter, 1);
  // Written after the loop so that the progress in memory replaces the copy read from the
  // preferences.
  Write(preferences, keys::IdeologiesData, ToJson(ideologiesData_));
  preferences.Save();
}

void MyGameManager::Victory() {
  const IdeologyType type = Ideology().ideologyType;
  const GameDifficult difficult = difficult_;
  LogInfo("Victory difficult: " + std::string(GameDifficultName(difficult)));
  if (type == IdeologyType::FreedomMode) {
    const AnalyticsParameter level{"level", "FreedomMode"};
    engine().analytics().LogEvent("level_up", {&level, 1});
  } else {
    const auto index = static_cast<std::size_t>(type);
    // Difficulty values 0, 1 and 2 become states 2, 3 and 4. Below Hard, a win is announced only
    // when it beats the stored state: 3 over 2 is, a repeated 2 is not.
    const int won = static_cast<int>(difficult) + 2;
    if (difficult == GameDifficult::Hard) {
      if (Rules().reportsHardVictory) {
        const AnalyticsParameter level{"level", IdeologyTypeName(type)};
        engine().analytics().LogEvent("level_up", {&level, 1});
      }
    } else if (ideologiesData_.ideologiesState[index] < won) {
      prevIdeology_ = &Ideology();
      Write(engine().preferences(), keys::PrevIdeologyIndex, static_cast<int>(index));
      Write(engine().preferences(), keys::PrevDifficultIndex, static_cast<int>(difficult));
    }
    ideologiesData_.ideologiesState[index] = won;
    Write(engine().preferences(), keys::IdeologiesData, ToJson(ideologiesData_));
  }
  engine().preferences().Save();
  // Comes after the writes above, because the wipe rereads the profile keys from the preferences
  // and would otherwise restore the old ones.
  ResetLevelData();
}

// Gives one reward per entry of bonusReward, so the default {1, 1} gives two. Draws are
// independent and may repeat an item; with no bonus items the item is null and the count remains.
std::vector<manifesto::BonusReward> MyGameManager::GetRandomBonusReward() {
  std::vector<manifesto::BonusReward> rewards;
  rewards.reserve(bonusReward.size());
  for (int count : bonusReward) {
    const BonusItem* item = nullptr;
    if (!bonusItems.empty()) {
      item = &bonusItems[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(bonusItems.size())))];
    }
    rewards.push_back({item, count});
  }
  return rewards;
}

}  // namespace manifesto
