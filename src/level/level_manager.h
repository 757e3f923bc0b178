// The level's face: the operations that start, run and end the level, its change events and the
// content the scene builder hands it. Its state lives in role objects, each with a header that says
// what it owns and carrying its own rules in the .cpp beside it: income (level_income.cpp),
// reaction (level_reaction.cpp), timed modes (timed_modes.cpp), speed and pause (level_speed.cpp),
// spread and followers (level_spread.cpp), news (news/level_news.cpp), perk-tree slots
// (perks/level_slots.cpp), war operations (perks/war_operations.cpp); the face adds their stored
// keys, events and news. The statistics (level_statistics.h) are the one role whose code is still
// the face's (level_manager.cpp). The face's own code: start in level_start.cpp; the frame in
// level_loop.cpp; followers' events in level_followers.cpp; the clouds in level_clouds.cpp;
// resistance in level_resistance.cpp; the end in level_end.cpp; the run around the level in
// level_environment.cpp; the news generator, release and effects in news/news_generator.cpp,
// news/news_release.cpp and news/news_effects.cpp; the perk tree's lookups and taps and the
// purchase in perks/level_perks.cpp and perks/level_perk_purchase.cpp; war operations' animation
// and announcements in perks/level_war_operations.cpp; the tutorial in tutorial/level_tutorial.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ideology_item.h"
#include "game/ideology_rules.h"
#include "level/date_entry.h"
#include "level/game_speed_state.h"
#include "level/level_income.h"
#include "level/level_preference_keys.h"
#include "level/level_reaction.h"
#include "level/level_speed.h"
#include "level/level_spread.h"
#include "level/level_state.h"
#include "level/level_state_writer.h"
#include "level/level_statistics.h"
#include "level/timed_modes.h"
#include "nations/nation_id.h"
#include "perks/level_slots.h"
#include "perks/slot_accessibility.h"
#include "perks/war_operations.h"
#include "tutorial/tutorial_action.h"
#include "news/level_news.h"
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
  static constexpr float kReactionNewsThreshold = LevelReaction::kNewsThreshold;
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

  // The last tap test's hit, if it hit anything.
  const std::optional<Hit>& LastHit() const { return hit_; }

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
  float Appeal() const { return stats_.appeal.Value(); }
  void SetAppeal(float value);
  float Community() const { return stats_.community.Value(); }
  void SetCommunity(float value);
  float Reaction() const { return stats_.reaction.Value(); }
  void SetReaction(float value);
  std::int64_t Followers() const { return spread_.Followers(); }
  void SetFollowers(std::int64_t value);
  float ProbabilityDiscontent() const { return stats_.probabilityDiscontent.Value(); }
  void SetProbabilityDiscontent(float value);
  float ResistanceProbability() const { return stats_.resistanceProbability.Value(); }
  void SetResistanceProbability(float value);
  float Reputation() const;

  // The factors news and perks add to (level/level_statistics.h). The setters neither store nor
  // announce: they set up a state, as a test or the text-fit pass does.
  float reactionByPerksModifier() const { return stats_.reactionByPerksModifier.Value(); }
  float appealDecreaseValue() const { return stats_.appealDecreaseValue.Value(); }
  void SetAppealDecreaseValue(float value) { stats_.appealDecreaseValue.Set(value); }
  float communityDecreaseValue() const { return stats_.communityDecreaseValue.Value(); }
  float communityAdditionValue() const { return stats_.communityAdditionValue.Value(); }
  void SetCommunityAdditionValue(float value) { stats_.communityAdditionValue.Set(value); }
  float reputationBonus() const { return stats_.reputationBonus.Value(); }
  void SetReputationBonus(float value) { stats_.reputationBonus.Set(value); }
  float reputationCalculated() const { return stats_.reputationCalculated; }
  void SetReputationCalculated(float value) { stats_.reputationCalculated = value; }
  float Recession() const { return stats_.recession.Value(); }
  void SetRecession(float value) { stats_.recession.Set(value); }
  float Fake() const { return stats_.fake.Value(); }
  void SetFake(float value) { stats_.fake.Set(value); }
  float Fear() const { return stats_.fear.Value(); }
  void SetFear(float value) { stats_.fear.Set(value); }
  int MilitaryPower() const { return stats_.militaryPower.Value(); }
  void SetMilitaryPower(int value) { stats_.militaryPower.Set(value); }
  float MaxReaction() const { return stats_.maxReaction; }
  void SetMaxReaction(float value) { stats_.maxReaction = value; }
  float DifficultModificator() const { return stats_.difficultModificator; }
  void SetDifficultModificator(float value) { stats_.difficultModificator = value; }

  // Income (level/level_income.h). The setters set up a state, as a test or the text-fit pass does.
  float Money() const { return income_.Money(); }
  void SetMoney(float value) { income_.SetMoney(value); }
  float MoneyPerSecond() const { return income_.MoneyPerSecond(); }
  void SetMoneyPerSecond(float value) { income_.SetMoneyPerSecond(value); }
  bool incomeDecreaseMode() const { return income_.IncomeDecreaseMode(); }
  void SetIncomeDecreaseMode(bool value) { income_.SetIncomeDecreaseMode(value); }

  // War operations (perks/war_operations.h).
  float ResistancePrice() const { return war_.ResistancePrice(); }
  void SetResistancePrice(float value) { war_.SetResistancePrice(value); }
  float StateCoupPrice() const { return war_.StateCoupPrice(); }
  void SetStateCoupPrice(float value) { war_.SetStateCoupPrice(value); }
  float MilitaryOperationPrice() const { return war_.MilitaryOperationPrice(); }
  void SetMilitaryOperationPrice(float value) { war_.SetMilitaryOperationPrice(value); }
  bool IsMilitaryOperationPerkBlocked() const { return war_.IsMilitaryOperationPerkBlocked(); }
  void SetMilitaryOperationPerkBlocked(bool value) { war_.SetMilitaryOperationPerkBlocked(value); }
  bool IsStateCoupPerkBlocked() const { return war_.IsStateCoupPerkBlocked(); }
  void SetStateCoupPerkBlocked(bool value) { war_.SetStateCoupPerkBlocked(value); }
  bool resistancePerkIsActive() const { return war_.ResistancePerkIsActive(); }
  void SetResistancePerkIsActive(bool value) { war_.SetResistancePerkIsActive(value); }
  bool militaryOperationPerkIsActive() const { return war_.MilitaryOperationPerkIsActive(); }
  bool stateCoupPerkIsActive() const { return war_.StateCoupPerkIsActive(); }
  Nation* militaryOperationInUseNation() const { return war_.MilitaryOperationInUseNation(); }
  void SetMilitaryOperationInUseNation(Nation* nation) { war_.SetMilitaryOperationInUseNation(nation); }
  Nation* stateCoupInUseNation() const { return war_.StateCoupInUseNation(); }
  void SetStateCoupInUseNation(Nation* nation) { war_.SetStateCoupInUseNation(nation); }
  bool firstResistanceNation() const { return war_.FirstResistanceNation(); }
  void SetFirstResistanceNation(bool value) { war_.SetFirstResistanceNation(value); }

  // Timed modes (level/timed_modes.h).
  bool MaximumPropagandaMode() const { return modes_.MaximumPropagandaMode(); }
  void SetMaximumPropagandaMode(bool value) { modes_.SetMaximumPropagandaMode(value); }
  bool MaximumAppealMode() const { return modes_.MaximumAppealMode(); }
  void SetMaximumAppealMode(bool value) { modes_.SetMaximumAppealMode(value); }
  float propagandaValidValue() const { return modes_.PropagandaValidValue(); }
  void SetPropagandaValidValue(float value) { modes_.SetPropagandaValidValue(value); }
  float appealValidValue() const { return modes_.AppealValidValue(); }
  void SetAppealValidValue(float value) { modes_.SetAppealValidValue(value); }
  bool appealDecreseMode() const { return modes_.AppealDecreseMode(); }
  void SetAppealDecreseMode(bool value) { modes_.SetAppealDecreseMode(value); }
  bool communityDecreaseMode() const { return modes_.CommunityDecreaseMode(); }
  void SetCommunityDecreaseMode(bool value) { modes_.SetCommunityDecreaseMode(value); }
  // Game seconds the effect of a timed bonus has left; 0 when it is off.
  float BonusTimeLeft(BonusItem::BonusType type) const;

  // Reaction (level/level_reaction.h).
  float ReactionModifier() const { return reaction_.ReactionModifier(); }
  void SetReactionModifier(float value) { reaction_.SetReactionModifier(value); }
  float reactionWarningValue() const { return reaction_.ReactionWarningValue(); }
  bool propagandaReactionCompleted() const { return reaction_.PropagandaReactionCompleted(); }
  void SetPropagandaReactionCompleted(bool value) { reaction_.SetPropagandaReactionCompleted(value); }
  bool appealReactionCompleted() const { return reaction_.AppealReactionCompleted(); }
  void SetAppealReactionCompleted(bool value) { reaction_.SetAppealReactionCompleted(value); }

  // Spread and the first nation (level/level_spread.h).
  int FollowersPerSecond() const { return spread_.FollowersPerSecond(); }
  void SetFollowersPerSecond(int value) { spread_.SetFollowersPerSecond(value); }
  std::int64_t TotalAlivePopulation() const { return spread_.TotalAlivePopulation(); }
  void SetTotalAlivePopulation(std::int64_t value) { spread_.SetTotalAlivePopulation(value); }
  float ExterminatedModifier() const { return spread_.ExterminatedModifier(); }
  void SetExterminatedModifier(float value) { spread_.SetExterminatedModifier(value); }
  int nationsCount() const { return spread_.NationsCount(); }
  bool FirstNationIsCompleted() const { return spread_.FirstNationIsCompleted(); }
  void SetFirstNationIsCompleted(bool value) { spread_.SetFirstNationIsCompleted(value); }
  int FirstSelectedNationIndex() const { return spread_.FirstSelectedNationIndex(); }
  void SetFirstSelectedNationIndex(int value) { spread_.SetFirstSelectedNationIndex(value); }

  // News (news/level_news.h).
  int newsCount() const { return news_.NewsCount(); }
  void SetNewsCount(int value) { news_.SetNewsCount(value); }
  const std::vector<NewsItem*>& permanentNews() const { return news_.PermanentNews(); }
  void SetPermanentNews(std::vector<NewsItem*> news) { news_.SetPermanentNews(std::move(news)); }
  // Null until read from the store or created at start.
  const ReleasedNewsData* releasedNewsData() const { return news_.Released(); }
  void SetReleasedNewsData(std::shared_ptr<ReleasedNewsData> data) { news_.SetReleased(std::move(data)); }
  // Appends to the log of released news, creating it; stores nothing.
  void AppendReleasedNews(const ReleasedNewsEntry& entry) { news_.Append(entry); }
  // Writes the log and stores it as "ReleasedNews".
  void StoreReleasedNews();
  NewsItem* lastNewsItem() const { return news_.LastNewsItem(); }
  int releasedDay() const { return news_.ReleasedDay(); }
  const std::string& RandomNationTerm() const { return news_.RandomNationTerm(); }
  void SetRandomNationTerm(std::string_view term) { news_.SetRandomNationTerm(term); }
  const std::string& RandomPerkTerm() const { return news_.RandomPerkTerm(); }
  void SetRandomPerkTerm(std::string_view term) { news_.SetRandomPerkTerm(term); }
  // A release that names nothing must not leave the previous one's names to its popup.
  void ClearNewsTerms() { news_.ClearTerms(); }
  bool nationCompleteNewsReleased() const { return news_.NationCompleteNewsReleased(); }

  // Perk-tree slots (perks/level_slots.h).
  const std::vector<PerkSlot*>& slotsData() const { return slots_.Slots(); }
  void SetSlotsData(std::vector<PerkSlot*> slots) { slots_.SetSlots(std::move(slots)); }
  int SlotsCount() const { return slots_.SlotsCount(); }
  void SetSlotsCount(int value) { slots_.SetSlotsCount(value); }
  std::int64_t TotalPopulation() const { return spread_.TotalPopulation(); }
  bool StopedReactionMode() const { return modes_.StopedReactionMode(); }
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
  // The news that follows an operation ends it: no nation is in use and the perk is free again.
  void EndStateCoup();
  void EndMilitaryOperation();

  // The player did on the map what the level tutorial's step asked; without a tutorial object (a
  // level without its screens) the tutorial ends here.
  void AdvanceTutorial(TutorialAction action);
  // Militarism's own tutorial, run at the start of each new Militarism level instead; it ends at
  // once without a tutorial object.
  void RunMilitarismTutorial();
  // The stored tutorial, or in a Militarism level its own tutorial once ended (it never stores
  // "Tutorial", and the level's income, news and perks wait for one of them).
  bool TutorialDone() const;
  // The tutorial has ended (finished or skipped): "ResumeGame" once the level runs, the nations
  // all tappable again and the tutorial's pause released. Militarism's ends its own tutorial.
  void EndTutorial();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  IdeologyType Ideology() const { return ideology_; }

 private:
  // The selected ideology's rules; without a game manager, no ideology's exceptions apply.
  const IdeologyRules& GameRules() const;
  const IdeologyRules& Rules() const { return RulesOf(ideology_); }
  bool IsFreedomMode() const { return ideology_ == IdeologyType::FreedomMode; }
  // Freedom mode settings, stored or set, whatever the ideology; null when there are none.
  const manifesto::FreedomModeData* FreedomSettings() const;
  // Freedom mode with the news impact switched off.
  bool FreedomNewsOff() const;
  // The calendar's count and date; day 0 of the start date without a calendar.
  int DaysFromStart() const;
  DateEntry CurrentDate() const;
  // The propaganda and appeal behind a running maximum bonus.
  float RealPropaganda() const {
    return modes_.MaximumPropagandaMode() ? modes_.PropagandaValidValue() : Propaganda();
  }
  float RealAppeal() const { return modes_.MaximumAppealMode() ? modes_.AppealValidValue() : Appeal(); }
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
  // The window went to the background or came back: the level holds still meanwhile.
  void OnWindowActive(bool active);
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

  LevelSpeed speed_;
  bool nationSelectingLocked_ = false;
  // Real seconds since the application started, at the last press.
  float startClickTime_ = 0;
  std::optional<Hit> hit_;
  Audio* audioSource_ = nullptr;
  manifesto::TimeManager* _timeManager = nullptr;
  // Guards against a second end of the level.
  bool _levelCompleted = false;
  Event<Nation*> OnNationSelected;
  LevelIncome income_;
  LevelNews news_;
  LevelSlots slots_;
  TimedModes modes_;
  LevelReaction reaction_;
  LevelSpread spread_;
  WarOperations war_;
  LevelStatistics stats_{propagandaChanged, appealChanged, communityChanged, reactionChanged,
                         OnImperialSpecialValuesChanged};

  // Fixed for the level's life.
  MyGameManager* game_ = nullptr;
  IdeologyType ideology_ = IdeologyType::Communism;
  bool warMode_ = false;
  LevelPreferenceKeys keys_;
  LevelStateWriter levelStateWriter_;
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
};

}  // namespace manifesto
