// The level's heartbeat: the per-frame work with its taps and timed modes, the game speed, the
// bonuses, the reaction and income routines, and the daily step.
#include <algorithm>

#include "bonuses/bonus_item.h"
#include "game/freedom_mode_data.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/level_modifier_tables.h"
#include "level/time_manager.h"
#include "level/world_camera.h"
#include "nations/nation.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "platform/engine.h"
#include "platform/hit_testing.h"
#include "platform/input_state.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

// Real seconds: a press released later than this is a drag or a hold and no tap at all; a nation
// tap must be shorter still.
constexpr float kLongestTap = 0.4f;
constexpr float kLongestNationTap = 0.25f;
constexpr float kMarkerReward = 5;
constexpr float kCommunityDecreaseFloor = 0.05f;
// The reaction factor of a first nation whose ideology modifier is this (Ecologism's).
constexpr float kLowIdeologyModifier = 0.2f;
constexpr float kLowModifierReactionFactor = 1.8f;
constexpr std::size_t kWarningWithResolution = 2;

}  // namespace

// Speed.

void LevelManager::SetGameSpeed(GameSpeedState state) {
  // Played and Fast act alike here: both only lift the Interruption reason, and neither selects a
  // speed.
  if (state == GameSpeedState::Paused) {
    speed_.Pause(PauseReason::Interruption);
  } else {
    speed_.Resume(PauseReason::Interruption);
  }
}

// Lifts two reasons only; a Background pause stays until OnWindowActive(true) lifts it.
void LevelManager::RestoreGameSpeed() {
  speed_.Resume(PauseReason::Interruption);
  speed_.Resume(PauseReason::Advertisement);
}

void LevelManager::PauseAndMute() { speed_.Pause(PauseReason::Advertisement); }

void LevelManager::OnWindowActive(bool active) {
  if (active) {
    speed_.Resume(PauseReason::Background);
  } else {
    speed_.Pause(PauseReason::Background);
  }
}

// Bonuses.

void LevelManager::ApplyBonus(const BonusItem* item) {
  if (!item) return;
  // For the three timed bonuses effectValue is a length in game seconds; for AddMoney it is the
  // amount, and this end goes unused.
  const float end = static_cast<float>(engine().clock().Time()) + item->effectValue;
  switch (item->type) {
    case BonusItem::BonusType::MaximumPropaganda:
      // The current value must be handed over before it is overwritten with 1, since RunTimedModes
      // puts the kept value back when the hold ends.
      modes_.HoldPropaganda(Propaganda(), end);
      SetPropaganda(1);
      propagandaChanged.Raise();
      break;
    case BonusItem::BonusType::MaximumAppeal:
      modes_.HoldAppeal(Appeal(), end);
      SetAppeal(1);
      appealChanged.Raise();
      break;
    case BonusItem::BonusType::StopReaction:
      modes_.StopReaction(end);
      break;
    case BonusItem::BonusType::AddMoney:
      income_.SetMoney(income_.Money() + item->effectValue);
      StoreMoney();
      moneyChanged.Raise();
      break;
  }
  if (!item->soundClip.empty()) audioSource_->PlayOneShot(audioSource_->LoadSound(item->soundClip));
}

float LevelManager::BonusTimeLeft(BonusItem::BonusType type) const {
  return modes_.TimeLeft(type, engine().clock().Time());
}

void LevelManager::ActivateNationsCollider(bool enabled) {
  for (Nation* nation : nations) nation->ActivateCollider(enabled);
}

// Per-frame work.

void LevelManager::Update() {
  // Taps come before the pause test, so they also work in a paused level. A touch on the interface
  // ends the frame's work here, before the calendar and the timed modes.
  if (!HandleTap()) return;
  if (speed_.IsPaused()) return;
  if (speed_.Running() && _timeManager) {
    const int day = _timeManager->DaysFromStart;
    _timeManager->Calculate();
    // Each completed day is flushed, so a kill or a crash loses at most the day under way.
    if (_timeManager->DaysFromStart != day) engine().preferences().Save();
  }
  const double now = engine().clock().Time();
  RunTimedModes(now);
  RunRecession(now);
  engine().preferences().SetInt(keys_.incomeDecreaseMode, income_.IncomeDecreaseMode() ? 1 : 0);
  RefreshSlotsState();
  // This victory also needs a reaction of 0, which can come about without a nation being
  // completed, so the test in OnNationCompleted_Receive is not enough.
  if (Rules().victoryNeedsCalm) CheckVictory();
}

// Ended holds put the real values back first; only then are the periodic decreases of appeal and
// community looked at.
void LevelManager::RunTimedModes(double now) {
  if (modes_.PropagandaHoldEnds(now)) {
    SetPropaganda(modes_.PropagandaValidValue());
    propagandaChanged.Raise();
  }
  if (modes_.AppealHoldEnds(now)) {
    SetAppeal(modes_.AppealValidValue());
    appealChanged.Raise();
  }
  modes_.EndStopReaction(now);

  if (modes_.AppealDecreaseDue(now)) {
    if (modes_.MaximumAppealMode()) {
      // While the bonus shows the maximum, the loss is taken from the kept value. The shown appeal
      // stays up and the loss appears once the hold ends.
      modes_.LowerHeldAppeal(appealDecreaseValue());
    } else {
      SetAppeal(Appeal() - appealDecreaseValue());
      if (Appeal() < TimedModes::kAppealFloor) SetAppeal(TimedModes::kAppealFloor);
    }
    appealChanged.Raise();
  }
  if (modes_.CommunityDecreaseDue(now)) {
    // The floor cuts the last step short: 0.06 less 0.02 gives 0.05, not 0.04.
    SetCommunity(std::max(Community() - communityDecreaseValue(), kCommunityDecreaseFloor));
    communityChanged.Raise();
  }
}

void LevelManager::RunRecession(double now) {
  // Where only a perk switches the recession on (Imperialism), nothing here switches it off, and it
  // takes fixed steps.
  const bool byPerk = Rules().recessionOnlyByPerk;
  if (!income_.RecessionStepDue(now, Recession(), byPerk)) return;
  SetCommunity(LevelIncome::CommunityAfterRecession(Community(), Recession(), byPerk));
  communityChanged.Raise();
}

// Taps.

bool LevelManager::HandleTap() {
  const InputState& input = engine().input();
  // Only a touch on the interface stops the frame. A mouse over the interface lets it go on, and
  // the release test below merely refuses the tap.
  if (input.TouchCount() > 0 && input.PointerOverInterfaceElement()) return false;
  // Real time keeps running at time scale 0, so a press can be measured while the level is paused.
  const auto realNow = static_cast<float>(engine().clock().RealTime());
  if (input.PointerPressedThisFrame()) startClickTime_ = realNow;
  if (input.PointerReleasedThisFrame() && !input.PointerOverInterfaceElement()) {
    const float held = realNow - startClickTime_;
    if (held <= kLongestTap) ShortTap(held);
  }
  return true;
}

// A nation held for 0.3 seconds is within the longest tap but too long for a nation tap, so it
// selects nothing, yet still disarms. The disarming has to stay last, because TapMarker and
// TapNation read what is armed.
void LevelManager::ShortTap(float heldSeconds) {
  const Vector2 pointer = engine().input().PointerPosition();
  // Without a camera the pointer position is used as the map position unchanged.
  hit_ = engine().hitTesting().Raycast(cam ? cam->ScreenToWorld(pointer) : pointer, clickableMask);
  if (!hit_) {
    OnNationSelected.Raise(nullptr);
  } else if (hit_->tag == nationCompletedTag) {
    // The tag alone vouches for the owner's type in these casts: a collider with this tag must
    // belong to a MapSprite, one with the nations tag to a Nation.
    TapMarker(static_cast<MapSprite*>(hit_->owner));
  } else if (!nationSelectingLocked_ && heldSeconds < kLongestNationTap && hit_->tag == nationsTag) {
    TapNation(static_cast<Nation*>(hit_->owner));
  } else if (hit_->tag == perksTag && hit_->owner) {
    SelectPerkSlot(static_cast<PerkSlot*>(hit_->owner));
  }
  // Armed actions hold for one tap only, whatever it hit.
  war_.DisarmAll();
  OnResistancePerkEnabled.Raise(false);
  if (Rules().warOperations) OnHighlightMap.Raise(false);
  OnClicked.Raise(false);
}

// Where the rules have no resistance, a marker of a completed nation pays a reward. Otherwise a
// marker matters only while the resistance perk is armed, and its nation loses its resistance.
void LevelManager::TapMarker(MapSprite* marker) {
  if (!Rules().resistance) {
    auto* completed = dynamic_cast<NationCompletedSprite*>(marker);
    if (!completed) return;
    completed->Hide();
    income_.SetMoney(income_.Money() + kMarkerReward);
    StoreMoney();
    moneyChanged.Raise();
    PlaySound(nationCompletedClickSound);
    if (!TutorialDone()) AdvanceTutorial(TutorialAction::CompletedMarkerTapped);
    return;
  }
  if (!war_.ResistancePerkIsActive()) return;
  const auto* resistance = dynamic_cast<NationResistanceSprite*>(marker);
  Nation* nation = resistance ? resistance->nation : nullptr;
  // Money can change between arming the perk and this tap, so the price is tested here as well.
  if (!nation || !nation->nationData.resistanced || income_.Money() < war_.ResistancePrice()) return;
  DestroyResistance(nation);
  PlaySound(nationCompletedClickSound);
}

void LevelManager::TapNation(Nation* nation) {
  if (!nation) return;
  // An armed operation takes the tap before anything else. Choosing the first nation is left for a
  // level that is not yet running and whose ideology does not start in power.
  if (war_.OperationArmed()) {
    TryToUseImperialWarPerk(nation);
  } else if (Rules().startsInPower || speed_.Running()) {
    OnNationSelected.Raise(nation);
  } else {
    ChooseFirstNation(nation);
  }
}

void LevelManager::ChooseFirstNation(Nation* nation) {
  speed_.SetRunning(true);
  Preferences& preferences = engine().preferences();
  if (TutorialDone()) {
    // HasStoredLevel reads this key, so from here on the level counts as one to be continued. The
    // tutorial branch does not write it here.
    WriteFlag(preferences, keys::ResumeGame, true);
    speed_.Apply();
  } else {
    // The tutorial always starts in the United States.
    if (Nation* tutorialNation = GetNationById(NationId::US)) nation = tutorialNation;
    AdvanceTutorial(TutorialAction::FirstNationChosen);
    ActivateNationsCollider(true);
  }
  // The nation may have been replaced above, so infecting it and storing its id must come after
  // that choice.
  nation->Infect();
  spread_.SetFirstSelectedNationIndex(static_cast<int>(nation->NationItem().id));
  Write(preferences, keys::FirstSelectedNation, spread_.FirstSelectedNationIndex());
  if (const manifesto::FreedomModeData* settings = IsFreedomMode() ? FreedomSettings() : nullptr) {
    // The clamp keeps the share between nothing and the whole population: 10 percent of 5,000,000
    // gives 500,000 followers, and 150 percent counts as 100.
    const int percent = std::clamp(settings->FirstNationFollowersPercent, 0, 100);
    const double share = static_cast<double>(percent) * 0.01 * nation->NationItem().population;
    nation->IncreaseFollowers(static_cast<int>(share));
  }
  // The comparison is exact: a modifier of 0.2f gives the factor 1.8, one of 0.21 gives 1.
  // GrowReaction multiplies by this factor.
  stats_.reactionByPerksModifier.Set(nation->nationData.ideologyModifier == kLowIdeologyModifier ? kLowModifierReactionFactor : 1.0f);
  Write(preferences, keys::ReactionByPerksModifier, reactionByPerksModifier());
  StartRunning();
}

void LevelManager::StartRunning() {
  // Room for the flights is reserved before the clouds routine starts, so that its flights find it
  // ready.
  ReserveCloudFlights();
  newsGeneratorRoutine_ = StartRoutine(NewsGenerator());
  cloudsRoutine_ = StartRoutine(CloudsTransition());
  if (warMode_) explosionsRoutine_ = StartRoutine(RandomExplosions());
}

// Routines.

void LevelManager::StopLevelRoutines() {
  // The delayed end is not among these handles. EndLevelAfterDelay calls this first and starts the
  // end afterwards, so a second decision does not cancel the first one's end.
  for (RoutineHandle* routine : {&reactionRoutine_, &newsGeneratorRoutine_, &explosionsRoutine_, &resistanceRoutine_,
                                 &cloudsRoutine_, &incomeRoutine_}) {
    StopRoutine(*routine);
    *routine = {};
  }
  for (Nation* nation : nations) nation->StopAllRoutines();
}

// The callback is taken by value so that the coroutine keeps its own. A reference to the caller's
// temporary would dangle after the first wait. Real seconds let the end arrive even at time scale
// 0.
Routine LevelManager::DelayCallbackYield(float delay, std::function<void()> onCompleted) {
  co_await RealSeconds{delay};
  if (onCompleted) onCompleted();
}

Routine LevelManager::ChangingReaction() {
  while (true) {
    // The classic ideologies lose by their followers instead, so their reaction may pass the limit.
    if (!(Reaction() < MaxReaction()) && !Rules().losesByFollowers) {
      SetReaction(MaxReaction());
      reactionChanged.Raise();
      spread_.StopGrowth();
      followersChanged.Raise();
      EndLevelAfterDelay(false);
      co_return;
    }
    // Waiting in game seconds ties the growth to the game speed.
    co_await GameSeconds{1};
    // The reaction neither grows nor is tested while the stop-reaction bonus runs.
    while (modes_.StopedReactionMode()) co_await NextFrame{};
    // Pacifism's reaction counts the dead instead.
    if (!Rules().reactionCountsDead) GrowReaction();
    if (Rules().reactionWarnings != ReactionWarnings::None) ReleaseReactionWarning();
    co_await NextFrame{};
  }
}

void LevelManager::GrowReaction() {
  int infected = 0;
  float unreached = 0;
  for (const Nation* nation : nations) {
    if (!nation->nationData.infected) continue;
    ++infected;
    const int population = nation->NationItem().population;
    // A nation without population counts as fully won, which avoids dividing by zero.
    const float share =
        population > 0 ? static_cast<float>(nation->nationData.followers) / static_cast<float>(population) : 1;
    // A nation with 10 votes and a quarter of its people won adds 7.5; one fully won adds nothing.
    // The reaction therefore slows as followers grow.
    unreached += (1 - share) * static_cast<float>(nation->NationItem().votes);
  }
  // Must be set before the increase below reads it. AddExterminated sets the same modifier from
  // the completed nations, and this replaces it at the next growth.
  reaction_.SetReactionModifier(ReactionModifierByInfected(infected));
  // With resistance, a discontent of 0.1 and two resistant nations add 1.5 + 40 = 41.5. Otherwise
  // 7.5 unreached votes, a perk factor of 1.8 and a modifier of 1 add 27.
  const float increase = Rules().resistance
                             ? ProbabilityDiscontent() * 15 + static_cast<float>(ResistancedNationsCount()) * 20
                             : unreached * (reactionByPerksModifier() * 2) * reaction_.ReactionModifier();
  SetReaction(Reaction() + increase);
  engine().preferences().SetFloat(keys_.reaction, Reaction());
  reactionChanged.Raise();
}

void LevelManager::ReleaseReactionWarning() {
  // Without a listener it returns before the band is taken, so the warning is not used up unheard.
  if (!reaction_.WarningDue(Reaction()) || !importantNewsAdded.HasSubscribers()) return;
  const std::size_t band = reaction_.TakeWarningBand(Reaction(), MaxReaction());
  Preferences& preferences = engine().preferences();
  Write(preferences, keys::ReactionWarningValue, reaction_.ReactionWarningValue());

  const std::vector<NewsItem*>& warnings =
      Rules().reactionWarnings == ReactionWarnings::Pacifist ? reactionNewsItemsPacifizm : reactionNewsItems;
  // A band beyond the list gives null and is logged below; by then the band has been taken and its
  // value stored.
  NewsItem* news = band < warnings.size() ? warnings[band] : nullptr;
  if (!news) {
    LogError("LevelManager: no reaction warning news for band " + std::to_string(band));
    return;
  }
  // Bands count from 0, so this is the third warning. The resolution goes out ahead of it, and
  // only with Freedom settings whose ImpactNewsProbability is not 0.
  if (band == kWarningWithResolution && CompletedNationsCount() <= 1) {
    const manifesto::FreedomModeData* settings = FreedomSettings();
    if (settings && settings->ImpactNewsProbability != 0) {
      NewsRelease(GetRandomNews(NewsCategory::Category::ResolutionUN));
    }
  }
  AnnounceNews(*news);
  news_.SetReleasedDay(DaysFromStart());
}

void LevelManager::AnnounceNews(NewsItem& news) {
  const DateEntry date = CurrentDate();
  const ReleasedNewsEntry entry{news.id, 0, 0, DaysFromStart(), date.Day, date.Month, date.Year};
  // The entry is recorded and stored before the listeners are told of it.
  AppendReleasedNews(entry);
  StoreReleasedNews();
  newsAdded.Raise(entry, &news);
  // Filler, such as the early reaction warnings, goes by in the ticker without stopping the game.
  if (news.Category() != NewsCategory::Category::Unknown) importantNewsAdded.Raise(&news);
}

Routine LevelManager::MakingMoney() {
  while (!((speed_.Running() || Rules().startsInPower) && TutorialDone())) co_await NextFrame{};
  // The wait above is passed once and not tested again; income then runs until StopLevelRoutines
  // stops it.
  while (true) {
    co_await GameSeconds{1};
    // PaySecond also keeps the amount as the rate, so the two stored values belong to the same
    // payment.
    income_.PaySecond(Income());
    StoreMoney();
    engine().preferences().SetFloat(keys_.moneyPerSecond, income_.MoneyPerSecond());
    moneyChanged.Raise();
    co_await NextFrame{};
  }
}

float LevelManager::Income() const {
  return LevelIncome::PerSecond(Rules().incomeFromFollowers, Community(), communityAdditionValue(), Followers());
}

// Daily step.

void LevelManager::OnDayChangedReceived() {
  const DateEntry date = CurrentDate();
  LevelState.DayLogs.push_back(DayLog{date, RealPropaganda(), RealAppeal(), Reaction(), Followers()});
  // The first nation's own log grows until a nation has been completed; -1 means that none has
  // been chosen yet.
  if (!spread_.FirstNationIsCompleted() && spread_.FirstSelectedNationIndex() != -1) {
    // The stored index is the nation's id as ChooseFirstNation wrote it, not a position in the
    // list of nations.
    const Nation* first = GetNationById(static_cast<NationId>(spread_.FirstSelectedNationIndex()));
    LevelState.FirstCountryDayLogs.push_back(DayLog{date, 0, 0, 0, first ? first->nationData.followers : 0});
  }
  // Saving comes after both logs have grown, so the day just logged is part of what is saved.
  SaveData();
  CheckingPermanentNews();
}

}  // namespace manifesto
