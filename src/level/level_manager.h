// The level's central object: its statistics with their clamps and one-time thresholds, the
// modes and prices, the references to nations, news and perk slots, the change events, and the
// operations that start, run and end the level.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/ideology_item.h"
#include "level/date_entry.h"
#include "level/game_speed_state.h"
#include "level/level_speed.h"
#include "level/level_preference_keys.h"
#include "level/level_state.h"
#include "level/level_state_writer.h"
#include "nations/nation_id.h"
#include "perks/slot_accessibility.h"
#include "news/news_category.h"
#include "platform/audio.h"
#include "platform/catmull_rom_path.h"
#include "platform/easing.h"
#include "platform/event.h"
#include "platform/hit_testing.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace manifesto {

class MapSprite;
class MyGameManager;
class Nation;
class PerkSlot;
class TimeManager;
class UserScoreStore;
class WorldCamera;
struct BonusItem;
struct FreedomModeData;
struct NewsItem;
struct PerkItem;
struct PerkPurchaseResult;
struct ReleasedNewsData;
struct ReleasedNewsEntry;

class LevelManager : public SceneObject {
 public:
  static constexpr DateEntry START_DATE{1, 1, 2023};
  // Propaganda or appeal above this is announced once per level.
  static constexpr float kReactionNewsThreshold = 0.25f;
  // Under Militarism propaganda always reads this.
  static constexpr float kMilitarismPropaganda = 0.99f;

  LevelManager() : SceneObject("LevelManager") {}

  static LevelManager* Instance();

  // Content set by the scene builder; the records belong to the scene.
  std::vector<Nation*> nations;
  std::vector<NewsItem*> newsItems;
  // The five reaction warnings in the order of their stages.
  std::vector<NewsItem*> reactionNewsItems;
  std::vector<NewsItem*> reactionNewsItemsPacifizm;
  NewsItem* propagandaReactionNews = nullptr;
  std::vector<NewsItem*> appealReactionNews;
  Ease cloudInfoMovingAnimType = Ease::Linear;
  std::string nationsTag;
  std::string nationCompletedTag;
  std::string perksTag;
  std::uint32_t clickableMask = 0;
  SoundId destroyResistanceSound = 0;
  SoundId showResistanceIconSound = 0;
  SoundId nationCompletedClickSound = 0;
  SoundId victorySound = 0;
  SoundId gameOverSound = 0;
  SoundId coupSound = 0;
  SoundId militaryOperationSound = 0;
  MixerGroup masterMixerGroup = MixerGroup::Master;
  // The tap test's camera; without one the pointer position is taken to be in map units.
  const WorldCamera* cam = nullptr;
  // Receives the score when the level ends; without one no score is sent.
  UserScoreStore* userScoreStore = nullptr;

  manifesto::LevelState LevelState;

  bool appealDecreseMode = false;
  bool communityDecreaseMode = false;
  bool propagandaReactionCompleted = false;
  bool appealReactionCompleted = false;
  // Real seconds since the application started, at the last press.
  float startClickTime = 0;
  // DaysFromStart at the last news release.
  int releasedDay = 0;
  int nationsCount = 0;
  int newsCount = 0;
  // Factor on reaction growth from perks and news.
  float reactionByPerksModifier = 1;
  float reactionWarningValue = 0;
  float reputationBonus = 0;
  // Reputation lost to followers: zero or negative.
  float reputationCalculated = 0;
  // Game seconds at which the maximum modes and the stop-reaction mode end.
  float maximumPropagandaDisableTime = 0;
  float maximumAppealDisableTime = 0;
  float stopReactionDisableTime = 0;
  // The real values while a maximum mode holds the shown one at 1.
  float propagandaValidValue = 0;
  float appealValidValue = 0;
  // Game seconds of the next step of each decrease mode, and the size of a step.
  float nextAppealDecreaseTime = 0;
  float nextCommunityDecreaseTime = 0;
  float appealDecreaseValue = 0;
  float communityDecreaseValue = 0;
  float communityAdditionValue = 0;
  bool incomeDecreaseMode = false;
  float nextIncomeDecreaseTime = 0;
  bool nationCompleteNewsReleased = false;
  // The last released-news text written; its storage is reused.
  std::string json;
  // The last tap test's hit, if it hit anything.
  std::optional<Hit> hit;
  Audio* audioSource = nullptr;
  std::vector<NewsItem*> permanentNews;
  Nation* militaryOperationInUseNation = nullptr;
  Nation* stateCoupInUseNation = nullptr;
  int MilitaryPower = 0;
  float Fake = 0;
  float Fear = 0;
  bool MaximumPropagandaMode = false;
  bool MaximumAppealMode = false;
  bool FirstNationIsCompleted = false;
  // NationId of the first nation; -1 until chosen.
  int FirstSelectedNationIndex = -1;
  float Recession = 0;
  // None until read from the store or created at start.
  std::shared_ptr<ReleasedNewsData> releasedNewsData;
  int FollowersPerSecond = 0;
  float Money = 200;
  float MoneyPerSecond = 0;
  bool firstResistanceNation = false;
  // An armed action whose target the next tap chooses.
  bool resistancePerkIsActive = false;
  bool militaryOperationPerkIsActive = false;
  bool stateCoupPerkIsActive = false;
  float ResistancePrice = 40;
  float StateCoupPrice = 40;
  float MilitaryOperationPrice = 40;
  bool IsMilitaryOperationPerkBlocked = false;
  bool IsStateCoupPerkBlocked = false;
  float MaxReaction = 0;
  float DifficultModificator = 0.5f;
  float ReactionModifier = 0;
  float ExterminatedModifier = 0;
  std::int64_t TotalAlivePopulation = 0;
  int SlotsCount = 0;
  NewsItem* lastNewsItem = nullptr;
  std::string RandomNationTerm;
  std::string RandomPerkTerm;
  std::vector<PerkSlot*> slotsData;

  // Statistic events: the code that changes a statistic raises its event afterwards.
  Event<> propagandaChanged;
  Event<> appealChanged;
  Event<> communityChanged;
  Event<> reactionChanged;
  Event<> followersChanged;
  Event<> moneyChanged;
  Event<> resistancePerkPriceChanged;
  Event<PerkSlot*> onSlotSelected;
  Event<bool, std::int64_t> endGameCallback;  // isVictory, score
  Event<> firstNationOnCompleted;
  Event<const ReleasedNewsEntry&, NewsItem*> newsAdded;
  Event<NewsItem*> importantNewsAdded;
  Event<PerkItem*> onSpecCategoryPerkPurchased;
  Event<bool> OnClicked;
  Event<bool> OnResistancePerkEnabled;
  Event<bool> OnHighlightMap;
  Event<bool> OnMilitaryOperationPerkDisabled;
  Event<bool> OnStateCoupPerkDisabled;
  Event<> OnWarPriceChanged;
  Event<> OnImperialSpecialValuesChanged;

  // A tapped nation, or null for a tap that hit nothing.
  int AddOnNationSelected(Event<Nation*>::Callback callback) { return OnNationSelected.Add(std::move(callback)); }
  void RemoveOnNationSelected(int id) { OnNationSelected.Remove(id); }

  // Propaganda, appeal and community never fall below 0.01, reaction and followers never below 0.
  // Values above 1 are allowed; no setter raises an event.
  float Propaganda() const;
  void SetPropaganda(float value);
  float Appeal() const { return appeal; }
  void SetAppeal(float value);
  float Community() const { return community; }
  void SetCommunity(float value);
  float Reaction() const { return reaction; }
  void SetReaction(float value);
  std::int64_t Followers() const { return followers; }
  void SetFollowers(std::int64_t value);
  float ProbabilityDiscontent() const { return _probabilityDiscontent; }
  void SetProbabilityDiscontent(float value);
  float ResistanceProbability() const { return _resistanceProbability; }
  void SetResistanceProbability(float value);
  float Reputation() const;
  std::int64_t TotalPopulation() const { return totalPopulation; }
  bool StopedReactionMode() const { return stopedReactionMode; }
  const DateEntry& StartDate() const { return START_DATE; }
  manifesto::TimeManager* TimeManager() const { return _timeManager; }
  const std::vector<Nation*>& GetNations() const { return nations; }

  // The difficulty table: the reaction limit by ideology and difficulty (Freedom mode and Pacifism
  // replace it at start), and the war-mode factor by difficulty.
  static float ReactionLimit(IdeologyType ideology, GameDifficult difficult);
  static float DifficultModificatorFor(GameDifficult difficult);
  // Sets MaxReaction and DifficultModificator from the game manager's ideology and difficulty.
  void ApplyDifficultyLimits();

  // Minus one point for each full 2 % of the world that follows; 0 below 2 % or without population.
  static float CalculatedReputation(std::int64_t followersCount, std::int64_t population);
  // Recounts reputationCalculated from the followers and stores both reputation parts.
  void RecalculateReputation();

  // Start, save and restore.
  // "ResumeGame" 1 resumes a level after the tutorial; during it only a Militarism level resumes.
  static bool IsResumedLevel(int storedResumeGame, int storedTutorial, IdeologyType ideology);
  // Stores the daily log as "LevelState".
  void SaveData();

  // Speed and pause, held by `Speed()` (level/level_speed.h); outside the rules they change
  // through the game operations (level/game_operations.h).
  LevelSpeed& Speed() { return speed_; }
  const LevelSpeed& Speed() const { return speed_; }
  GameSpeedState CurrentGameSpeed() const { return speed_.Current(); }
  GameSpeedState SelectedGameSpeed() const { return speed_.Selected(); }
  bool IsPaused() const { return speed_.IsPaused(); }
  // The level runs: the calendar does not advance before.
  bool ResumeGame() const { return speed_.Running(); }
  // Paused pauses for an interruption, any other state ends it; the chosen speed is kept.
  void SetGameSpeed(GameSpeedState state);
  // Ends an interruption and an advertisement's pause, and the mute.
  void RestoreGameSpeed();
  // Before an advertisement.
  void PauseAndMute();
  // While set, taps on nations are not nation taps: the perk tree is shown.
  bool NationSelectingLocked() const { return nationSelectingLocked_; }
  void LockNationSelection(bool locked) { nationSelectingLocked_ = locked; }

  // Main loop and timed modes.
  // Null is ignored.
  void ApplyBonus(const BonusItem* item);
  void ActivateNationsCollider(bool enabled);
  // The six level routines and every nation's.
  void StopLevelRoutines();
  // Waits `delay` real seconds, then calls `onCompleted` if it is set.
  Routine DelayCallbackYield(float delay, std::function<void()> onCompleted);
  void OnDayChangedReceived();
  Routine MakingMoney();
  Routine ChangingReaction();

  // Followers, extermination and spread.
  void AddFollowers(int value);
  void AddExterminated(int value);
  void CheckAliveInfectedNations();
  void TransitionInfectedCloud(Nation* targetNation);
  Routine CloudsTransition();

  // Selectors over `nations`; each gives null when no nation qualifies.
  Nation* GetRandomNation();
  // Neither `nation` nor one of its neighbours.
  Nation* GetRandomNation(const Nation* nation);
  Nation* GetRandomInfectedNation();
  Nation* GetRandomNotInfectedNation();
  Nation* GetRandomResistancedNation();
  Nation* GetRandomUnresistancedNation();
  Nation* GetNationById(NationId id) const;

  int CompletedNationsCount() const;
  int ExterminatedNationsCount() const;
  int InfectedNationCount() const;
  int ResistancedNationsCount() const;
  int AliveNationsCount() const;
  std::int64_t AlivePopulationCount() const;
  bool CheckNationCompleted(NationId id) const;

  // Victory, defeat and score.
  void OnNationCompleted_Receive(Nation* nation);
  void CheckVictory();
  void FirstNationCompleted();
  void Victory();
  void GameOver();
  // 0 while the quotient is not finite (no day counted yet, or no reaction limit).
  std::int64_t GetScore() const;
  void ExitToMainMenu();

  // Resistance and explosions.
  // A roll from 0 to 99 under the integer part of (probability + 0.05 per resistant nation) x 100.
  static bool ResistanceRises(float resistanceProbability, int resistantNations, int roll);
  Routine RandomResistance();
  void DestroyResistance(Nation* nation);
  Routine RandomExplosions();

  // News selection and release.
  Routine NewsGenerator();
  void RandomNewsRelease(int startIndex);
  bool NewsRelease(NewsItem* newsItem);
  NewsItem* GetRandomNews(NewsCategory::Category category);
  NewsItem* GetNewsItemById(int newsId) const;
  void CheckingPermanentNews();
  void NewsReleaseOnInfected();

  // News effects. The vector (12 entries, up to 15) also applies bought perks; with a nation, its
  // own propaganda, appeal and receptiveness change as well.
  void ApplyEffects(std::span<const float> effects, Nation* nation = nullptr);
  // The nation the news names (its NationId, -1 for none) and the perk it takes away (0 for none).
  void ApplyNewsEffects(NewsItem& newsItem, int& nationId, int& perkId);
  // The hand-written effect of the news's id: the nation it names (null for none) and the perk.
  void ApplySpecialRules(NewsItem& newsItem, Nation*& namedNation, int& perkId);

  // The perk tree's slots.
  void LoadSlots();
  void UpdateSlotsState();
  // The same, skipped while nothing it reads has changed since the last pass.
  void RefreshSlotsState();
  PerkSlot* GetPerkSlot(int id) const;
  bool IsPerkPurchased(int perkId) const;
  // Without paying and without the perks' effects.
  void PurchaseSlots(std::span<const int> perkIds);
  // A tap on a slot of the perk tree.
  void SelectPerkSlot(PerkSlot* slot);
  // A short tap on a nation while a war operation is armed.
  void TryToUseImperialWarPerk(Nation* nation);
  PerkItem* GetPerkItem(int perkId) const;
  // Null when no slot is bought.
  PerkSlot* GetRandomPurchasedSlot();
  // Pays for the perk and applies it; false, changing nothing, without enough money. The state of
  // the slot is left to the caller.
  bool BuyPerk(PerkItem* perkItem);
  // What a news takes back of a bought perk; the slot becomes Accessible. Null does nothing.
  void DestroyEffects(PerkSlot* perkSlot);
  // The perk panel's purchase (perks/perk_purchase_result.h): buys the perk of an Accessible slot,
  // marks the slot Purchased and reconsiders the tree.
  PerkPurchaseResult PurchasePerk(PerkSlot& slot);

  // War operations. Arming needs the price in money (and, for resistance, a resistant nation).
  bool ActivateStateCoup();
  bool ActivateMilitaryOperation();
  bool ActivateResistancePerk();
  bool CheckSucsessOfStateCoup() const;
  bool CheckSucsessOfMilitaryOperation() const;
  void SuscessfullOperation(bool isMilitaryOperation, Nation* nation);
  void UnSuscessfullOperation(bool isMilitaryOperation, Nation* nation);

  // The level tutorial's next step, when the player did what it asked.
  void AdvanceTutorial();
  // Militarism's own tutorial, run at the start of each new Militarism level instead.
  void RunMilitarismTutorial();
  // The stored tutorial, or in a Militarism level its own tutorial once ended (it never stores
  // "Tutorial", and the level's income, news and perks wait for one of them).
  bool TutorialDone() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  IdeologyType Ideology() const { return ideology_; }

 private:
  bool UnderIdeology(IdeologyType type) const;
  bool Is(IdeologyType type) const { return ideology_ == type; }
  bool IsClassic() const { return IsClassicIdeology(ideology_); }
  bool IsFreedomMode() const { return ideology_ == IdeologyType::FreedomMode; }
  // Freedom mode settings, stored or set, whatever the ideology; null when there are none.
  const manifesto::FreedomModeData* FreedomSettings() const;
  // Freedom mode with the news impact switched off.
  bool FreedomNewsOff() const;
  // The calendar's count and date; day 0 of the start date without a calendar.
  int DaysFromStart() const;
  DateEntry CurrentDate() const;
  // The propaganda and appeal behind a running maximum bonus.
  float RealPropaganda() const { return MaximumPropagandaMode ? propagandaValidValue : Propaganda(); }
  float RealAppeal() const { return MaximumAppealMode ? appealValidValue : appeal; }
  void PlaySound(SoundId sound);
  void StoreMoney();

  // Creation and start steps.
  void ReadLevelState(bool resumed);
  void ApplyReactionLimit();
  void ConnectNations(bool resumed);
  void RestoreStatistics();
  void SetStartStatistics();
  void ReadStoredRecords();
  void ReplayReleasedNews();
  void StartMilitarismLevel();
  void ReadDecreaseModes();

  // Per-frame work.
  // False when the frame's work is skipped: the first touch is over the interface.
  bool HandleTap();
  void ShortTap(float heldSeconds);
  void TapMarker(MapSprite* marker);
  void TapNation(Nation* nation);
  void ChooseFirstNation(Nation* nation);
  void RunTimedModes(double now);
  void RunRecession(double now);
  // The news generator, the information clouds and, in war mode, the explosions.
  void StartRunning();
  void GrowReaction();
  void ReleaseReactionWarning();
  // A news the level releases by itself, outside the catalogue's paths: logged, stored, shown in
  // the HUD's list and ticker, and in its popup unless it is filler (Unknown).
  void AnnounceNews(NewsItem& news);
  float Income() const;

  // Stops the level and calls the end two real seconds later.
  void EndLevelAfterDelay(bool victory);
  void FlyCloud(MapSprite* cloud, Nation* from, Nation* to, std::function<void()> onArrived);
  // Room in the tween layer for as many flights at once as the pools hold clouds from the start,
  // so that a running level's flights allocate nothing.
  void ReserveCloudFlights();
  // The flight path, rebuilt in place for every cloud; the tween keeps its own copy.
  const CatmullRomPath& CloudPath(Vector2 source, Vector2 control, Vector2 target);
  // From a random index to the end, then once more from the start: the first nation that qualifies.
  template <class Predicate>
  Nation* ScanFromRandomIndex(Predicate qualifies);

  LevelSpeed speed_;
  bool nationSelectingLocked_ = false;
  bool stopedReactionMode = false;
  std::int64_t totalPopulation = 0;
  float propaganda = 0;
  float appeal = 0;
  float community = 0;
  float reaction = 0;
  std::int64_t followers = 0;
  manifesto::TimeManager* _timeManager = nullptr;
  // Guards against a second end of the level.
  bool _levelCompleted = false;
  float _probabilityDiscontent = 0;
  float _resistanceProbability = 0;
  Event<Nation*> OnNationSelected;

  // Fixed for the level's life.
  MyGameManager* game_ = nullptr;
  IdeologyType ideology_ = IdeologyType::Communism;
  bool warMode_ = false;
  LevelPreferenceKeys keys_;
  LevelStateWriter levelStateWriter_;
  // Pacifism's dead, summed exactly; `reaction` holds them as a float.
  double pacifismDead_ = 0;
  // The six level routines.
  RoutineHandle reactionRoutine_;
  RoutineHandle newsGeneratorRoutine_;
  RoutineHandle explosionsRoutine_;
  RoutineHandle resistanceRoutine_;
  RoutineHandle cloudsRoutine_;
  RoutineHandle incomeRoutine_;
  CatmullRomPath cloudPath_;
  // Only the level's one object kills the tweens when it is disabled, not a duplicate.
  bool isInstance_ = false;
  bool militarismTutorialEnded_ = false;
  std::vector<Subscription> subscriptions_;
  // What the slots' states were last worked out from; reset by any slot's state change.
  std::optional<SlotAccessibilityInputs> slotInputs_;
  std::vector<Subscription> slotStateWatch_;
};

}  // namespace manifesto
