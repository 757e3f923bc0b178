// The level's creation and start steps: the resume decision, wiping or restoring the stored
// values, the limits and start values, the nations' connections, and the routines that start.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "perks/named_perks.h"
#include "news/released_news_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/record_json.h"
#include "platform/tween_manager.h"

namespace manifesto {

namespace {

constexpr float kResistanceProbability = 0.4f;
// Base chance per try under the resistance rule; ResistanceRises adds 0.05 for each resistant
// nation and compares the percentage with a roll. At 0.15 with 2 resistant nations the sum is
// 0.25, so a roll below 25 succeeds.
constexpr float kMilitarismResistanceProbability = 0.15f;
// The first reaction warning is due at this share of the limit.
constexpr float kFirstWarningShare = 0.1f;
constexpr float kStartStatistic = 0.05f;
constexpr float kMilitarismCommunity = 0.22f;
constexpr float kCapitalismCommunity = 0.01f;
constexpr float kFreedomModeMoney = 400;
constexpr float kCapitalismMoney = 250;
// A new Militarism level's reaction as a share of its limit, by difficulty.
constexpr std::array<float, kDifficultyCount> kMilitarismStartReaction{0.1f, 0.2f, 0.3f};
// Game seconds before the first resistance of a new Militarism level.
constexpr float kFirstResistanceEarliest = 20;
constexpr float kFirstResistanceLatest = 90;

bool IsResolutionUN(const NewsItem* news) {
  return news && news->category && news->category->category == NewsCategory::Category::ResolutionUN;
}

}  // namespace

// A level is resumed only when ResumeGame is exactly 1 and Tutorial is 1 as well; an ideology with
// its own tutorial needs only the first, so the stored pair 1 and 0 resumes there and starts anew
// elsewhere.
bool LevelManager::IsResumedLevel(int storedResumeGame, int storedTutorial, IdeologyType ideology) {
  if (storedResumeGame != 1) return false;
  return storedTutorial == 1 || RulesOf(ideology).ownTutorial;
}

// Hands the preferences a writer as the key's source instead of a finished string, so the writer
// must outlive that link; OnDestroy settles the key for this reason. Needs keys_ interned first.
void LevelManager::SaveData() {
  levelStateWriter_.Record(LevelState);
  engine().preferences().SetStringSource(keys_.levelState, levelStateWriter_);
}

// Creation step.

void LevelManager::Awake() {
  // A second LevelManager removes itself before it subscribes to anything. isInstance_ is set only
  // after this check, which keeps OnDisable and OnDestroy of the duplicate from killing the tweens
  // or settling the key of the real one.
  if (Instance() != this) {
    Destroy();
    return;
  }
  isInstance_ = true;
  audioSource_ = &engine().audio();
  speed_.Attach(engine().clock(), engine().audio());
  subscriptions_.push_back(engine().applicationActiveChanged.AddScoped([this](bool active) { OnWindowActive(active); }));
  // The event tells of changes only, so a level created while the application is already inactive
  // has to be told here.
  if (!engine().ApplicationActive()) OnWindowActive(false);
  _timeManager = manifesto::TimeManager::Instance();
  if (!_timeManager) LogError("LevelManager: no calendar in the level scene; the days do not advance");
  engine().vsync = false;
  engine().targetFrameRate = 60;
  Preferences& preferences = engine().preferences();
  keys_.Intern(preferences);
  game_ = MyGameManager::Instance();
  if (game_) {
    ideology_ = game_->Ideology().ideologyType;
    warMode_ = game_->WarMode();
  } else {
    LogError("LevelManager: no game manager; the level plays Communism on Easy");
  }
  if (IsFreedomMode() && !FreedomSettings()) LogError("LevelManager: Freedom mode has no settings; defaults apply");

  speed_.SetRunning(
      IsResumedLevel(ReadInt(preferences, keys::ResumeGame), ReadInt(preferences, keys::Tutorial), ideology_));
  ReadLevelState(speed_.Running());
  SaveData();

  spread_.SetFirstNationIsCompleted(ReadInt(preferences, keys::FirstNationIsCompleted) > 0);
  if (Has(preferences, keys::FirstSelectedNation)) {
    const int stored = ReadInt(preferences, keys::FirstSelectedNation);
    if (stored >= -1 && stored < kNationCount) {
      spread_.SetFirstSelectedNationIndex(stored);
    } else {
      LogError("Stored \"FirstSelectedNation\" names no nation: " + std::to_string(stored) + "; none is chosen");
    }
  }

  ApplyReactionLimit();

  SetResistanceProbability(Rules().resistance ? kMilitarismResistanceProbability : kResistanceProbability);
  if (Has(preferences, keys::ResistanceProbability)) {
    SetResistanceProbability(ReadFloat(preferences, keys::ResistanceProbability));
  }
  if (Has(preferences, keys::ExterminatedModifier)) {
    spread_.SetExterminatedModifier(ReadFloat(preferences, keys::ExterminatedModifier));
  }

  // The records stay in the shared catalogue; only this level's list loses them.
  if (Rules().resolutionNews == ResolutionNews::RemovedFromCatalogue) std::erase_if(newsItems, IsResolutionUN);
  news_.CountCatalogue(newsItems);
  spread_.CountNations(nations);

  ConnectNations(speed_.Running());
  // When the reaction counts the dead, the limit becomes the whole population and overrides the
  // one from ApplyReactionLimit, so this needs CountNations done. The warning value is derived
  // next and follows it: a population of 1000 gives a default first warning at 100.
  if (Rules().reactionCountsDead) stats_.maxReaction = static_cast<float>(TotalPopulation());
  // Set ahead of RestoreStatistics, so that a stored probability still replaces it.
  if (warMode_) SetProbabilityDiscontent(1);
  reaction_.SetReactionWarningValue(Has(preferences, keys::ReactionWarningValue)
                             ? ReadFloat(preferences, keys::ReactionWarningValue)
                             : MaxReaction() * kFirstWarningShare);
  spread_.SetTotalAlivePopulation(TotalPopulation());

  if (speed_.Running()) {
    RestoreStatistics();
  } else {
    SetStartStatistics();
  }

  if (_timeManager) {
    if (Has(preferences, keys::Day)) {
      _timeManager->Init(ReadInt(preferences, keys::Day), ReadInt(preferences, keys::Month),
                         ReadInt(preferences, keys::Year), ReadInt(preferences, keys::DaysFromStart),
                         ReadInt(preferences, keys::SecondsFromStart));
    } else {
      _timeManager->Init(START_DATE.Day, START_DATE.Month, START_DATE.Year, 0, 0);
    }
  }

  LogInfo(speed_.Running() ? "Level resumed on day " + std::to_string(_timeManager ? _timeManager->DaysFromStart : 0)
                     : std::string("New level"));
  ReadStoredRecords();
  if (_timeManager) subscriptions_.push_back(_timeManager->OnDayChanges.AddScoped([this] { OnDayChangedReceived(); }));
  preferences.Save();
  // The level's waits of 1, 10 and 0.85 game seconds are plain values of its routines.
  news_.SetNationCompleteNewsReleased(ReadInt(preferences, keys::NationCompleteNewsReleased) > 0);
}

void LevelManager::ReadLevelState(bool resumed) {
  Preferences& preferences = engine().preferences();
  if (resumed) {
    // An unreadable log is logged and replaced by a new one.
    FromJson(ReadString(preferences, keys::LevelState), LevelState, keys::LevelState.name);
    return;
  }
  if (game_) game_->ResetLevelData();
  // The catalogue's records outlive a level, so permanent news that an earlier level made
  // unavailable is opened again. Null entries are passed over.
  for (NewsItem* news : newsItems) {
    if (news && news->isPermanent) news->isAvailable = true;
  }
  Write(preferences, keys::IdeologyCustomName, game_ ? std::string_view(game_->IdeologyCustomName()) : "");
  LevelState = manifesto::LevelState{};
}

// Sets the difficulty's limits first, so each early return below leaves them in force: outside
// Freedom mode, without settings, or with a setting that is refused.
void LevelManager::ApplyReactionLimit() {
  ApplyDifficultyLimits();
  if (!IsFreedomMode()) return;
  const manifesto::FreedomModeData* settings = FreedomSettings();
  if (!settings) return;
  // A limit of 0 would lose the level at its first second.
  if (!std::isfinite(settings->MaxReaction) || settings->MaxReaction <= 0) {
    LogError("Freedom mode: the maximum reaction " + std::to_string(settings->MaxReaction) +
             " is not above 0; the difficulty's limit " + std::to_string(MaxReaction()) + " applies");
    return;
  }
  // Reached only with a finite limit above 0; the finite test is needed because NaN <= 0 is false
  // and would get through the comparison.
  stats_.maxReaction = settings->MaxReaction;
}

// Routes each nation's events into the level. The handles go into subscriptions_, and the handlers
// capture this, so they must not outlive the level.
void LevelManager::ConnectNations(bool resumed) {
  for (Nation* nation : nations) {
    subscriptions_.push_back(nation->followersChanged.AddScoped([this](int value) { AddFollowers(value); }));
    subscriptions_.push_back(
        nation->onCompleted.AddScoped([this](Nation* completed) { OnNationCompleted_Receive(completed); }));
    if (warMode_) {
      subscriptions_.push_back(nation->deadsChanged.AddScoped([this](int value) { AddExterminated(value); }));
      subscriptions_.push_back(nation->onExterminated.AddScoped([this] { CheckAliveInfectedNations(); }));
    }
    subscriptions_.push_back(
        nation->infectedCloudRequested.AddScoped([this](Nation* target) { TransitionInfectedCloud(target); }));
    // A resumed level also answers every new infection with a chance of a resolution news.
    if (resumed) subscriptions_.push_back(nation->onInfected.AddScoped([this] { NewsReleaseOnInfected(); }));
  }
}

// Puts the stored statistics in place of the start values. The keys tested with Has keep the value
// set earlier when nothing is stored, such as the discontent probability of 1 in war mode; the
// others are read unconditionally.
void LevelManager::RestoreStatistics() {
  const Preferences& preferences = engine().preferences();
  income_.SetMoney(ReadFloat(preferences, keys::Money));
  SetPropaganda(ReadFloat(preferences, keys::Propaganda));
  SetAppeal(ReadFloat(preferences, keys::Appeal));
  SetCommunity(ReadFloat(preferences, keys::Community));
  SetReaction(ReadFloat(preferences, keys::Reaction));
  if (Has(preferences, keys::ReactionByPerksModifier)) {
    stats_.reactionByPerksModifier.Set(ReadFloat(preferences, keys::ReactionByPerksModifier));
  }
  if (Has(preferences, keys::ProbabilityDiscontent)) {
    SetProbabilityDiscontent(ReadFloat(preferences, keys::ProbabilityDiscontent));
  }
  if (Has(preferences, keys::ResistancePrice)) war_.SetResistancePrice(ReadFloat(preferences, keys::ResistancePrice));
  if (Has(preferences, keys::CommunityAdditionValue)) {
    stats_.communityAdditionValue.Set(ReadFloat(preferences, keys::CommunityAdditionValue));
  }
  stats_.reputationBonus.Set(ReadFloat(preferences, keys::ReputationBonus));
  stats_.reputationCalculated = ReadFloat(preferences, keys::ReputationCalculated);
  income_.SetIncomeDecreaseMode(ReadFlag(preferences, keys::IncomeDecreaseMode));
  stats_.recession.Set(ReadFloat(preferences, keys::Recession));
}

// Freedom mode is tested before the ideology's rule, so a level where both hold begins with 400
// and not 250. Where neither holds, money is left as it is.
void LevelManager::SetStartStatistics() {
  if (IsFreedomMode()) {
    income_.SetMoney(kFreedomModeMoney);
  } else if (Rules().communityIsIncome) {
    income_.SetMoney(kCapitalismMoney);
  }
  const bool militarism = Rules().startsInPower;
  SetPropaganda(militarism ? kMilitarismPropaganda : kStartStatistic);
  SetAppeal(kStartStatistic);
  Preferences& preferences = engine().preferences();
  if (militarism) {
    SetCommunity(kMilitarismCommunity);
    // Without a game manager the level counts as Easy. The index is capped at the table's last
    // entry, so a difficulty beyond the table cannot read past it; with a limit of 1000, index 1
    // starts the reaction at 200.
    const auto difficulty = static_cast<std::size_t>(game_ ? game_->Difficult() : GameDifficult::Easy);
    SetReaction(MaxReaction() * kMilitarismStartReaction[std::min(difficulty, kMilitarismStartReaction.size() - 1)]);
    preferences.SetFloat(keys_.reaction, Reaction());
  } else {
    SetCommunity(Rules().communityIsIncome ? kCapitalismCommunity : kStartStatistic);
  }
  Write(preferences, keys::Propaganda, Propaganda());
  Write(preferences, keys::Appeal, Appeal());
  Write(preferences, keys::Community, Community());
}

void LevelManager::ReadStoredRecords() {
  const Preferences& preferences = engine().preferences();
  income_.SetMoneyPerSecond(ReadFloat(preferences, keys::MoneyPerSecond));
  war_.SetFirstResistanceNation(ReadFlag(preferences, keys::FirstResistanceNation));
  auto released = std::make_shared<ReleasedNewsData>();
  // The log stays null unless the stored text parses; ReplayReleasedNews begins an empty one in
  // that case. Parsing fills a separate object, so a half-read log never reaches news_.
  news_.SetReleased(nullptr);
  if (FromJson(ReadString(preferences, keys::ReleasedNews), *released, keys::ReleasedNews.name)) {
    news_.SetReleased(std::move(released));
  }
  reaction_.SetPropagandaReactionCompleted(ReadInt(preferences, keys::PropagandaReactionCompleted) > 0);
  reaction_.SetAppealReactionCompleted(ReadInt(preferences, keys::AppealReactionCompleted) > 0);
}

// Start step.

void LevelManager::Start() {
  // The HUD initialises itself in its own start step, subscribed to newsAdded since its creation.
  LoadSlots();
  // Replaying removes news released only once from newsItems, so the permanent news is collected
  // from what is left.
  ReplayReleasedNews();
  news_.CollectPermanentNews(newsItems);

  if (speed_.Running()) {
    StartRunning();
    // A resumed level goes on with random resistances at once; a new one that starts in power gets
    // the routine from StartMilitarismLevel, after its first resistance.
    if (Rules().resistance) resistanceRoutine_ = StartRoutine(RandomResistance());
  } else if (Rules().startsInPower) {
    StartMilitarismLevel();
  }

  spread_.RecountFollowers(nations);

  ReadDecreaseModes();
  const Preferences& preferences = engine().preferences();
  war_.SetStateCoupPrice(static_cast<float>(ReadInt(preferences, keys::StateCoupPrice)));
  war_.SetMilitaryOperationPrice(static_cast<float>(ReadInt(preferences, keys::MilitaryOperationPrice)));
  stats_.fake.Set(ReadFloat(preferences, keys::Fake));
  stats_.fear.Set(ReadFloat(preferences, keys::Fear));
  stats_.militaryPower.Set(ReadInt(preferences, keys::MilitaryPower));
  UpdateSlotsState();
  engine().preferences().Save();

  incomeRoutine_ = StartRoutine(MakingMoney());
  reactionRoutine_ = StartRoutine(ChangingReaction());
  // A new Militarism level waits for its tutorial to set the speed; a resumed one skips it.
  if (Rules().ownTutorial && !speed_.Running()) {
    speed_.Pause(PauseReason::Tutorial);
  } else {
    speed_.Apply();
  }
  if (Rules().ownTutorial) {
    if (speed_.Running()) {
      militarismTutorialEnded_ = true;
    } else {
      RunMilitarismTutorial();
    }
  }
}

// Rebuilds the subscribers' view of the news by raising newsAdded for each stored entry found in
// the catalogue, in stored order. Take the ids 7, 7, 9, 9, where 7 is released only once and 9 is
// unknown: the first 7 is raised, the second counts as a repeat, the first 9 is logged and the
// second passes silently.
void LevelManager::ReplayReleasedNews() {
  if (!news_.HasLog()) {
    news_.StartEmptyLog();
    return;
  }
  news_.SetLastNewsItem(nullptr);
  // One line per distinct problem: a record released once may be listed again and again.
  std::vector<int> removed;
  std::vector<int> missing;
  std::size_t repeats = 0;
  auto listed = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  // By index and by copy: a subscriber of newsAdded may append to the list.
  for (std::size_t index = 0; index < news_.ReleasedCount(); ++index) {
    const ReleasedNewsEntry entry = news_.Released()->news[index];
    if (entry.newsId == 0) continue;
    NewsItem* news = GetNewsItemById(entry.newsId);
    if (!news) {
      // A news item erased below no longer turns up in the lookup; this list tells that expected
      // miss from an id the catalogue never had.
      if (listed(removed, entry.newsId)) {
        ++repeats;
      } else if (!listed(missing, entry.newsId)) {
        missing.push_back(entry.newsId);
        LogError("ReleasedNews: the news " + std::to_string(entry.newsId) + " is not in the catalogue; not replayed");
      }
      continue;
    }
    // Raised before the item is taken out of newsItems, so subscribers still find it in the list
    // during the event. Erasing drops only the list's pointer, which keeps news usable for
    // SetLastNewsItem.
    newsAdded.Raise(entry, news);
    if (news->removeAfterRelease) {
      std::erase(newsItems, news);
      news_.CountCatalogue(newsItems);
      removed.push_back(entry.newsId);
    }
    news_.SetLastNewsItem(news);
  }
  if (repeats > 0) {
    LogError("ReleasedNews: " + std::to_string(repeats) +
             " repeated entries of news released only once; each was replayed once");
  }
}

// Opens a new level that starts in power: a random nation becomes the first one, the start perks
// are bought and the first resistance is scheduled. Without nations the perks and the start still
// go ahead, but neither the first resistance nor the routine for later ones begins.
void LevelManager::StartMilitarismLevel() {
  Nation* nation = GetRandomNation();
  const float delay = engine().random().Range(kFirstResistanceEarliest, kFirstResistanceLatest);
  Preferences& preferences = engine().preferences();
  if (nation) {
    spread_.SetFirstSelectedNationIndex(static_cast<int>(nation->NationItem().id));
    Write(preferences, keys::FirstSelectedNation, spread_.FirstSelectedNationIndex());
  } else {
    LogError("LevelManager: a Militarism level without nations has no first resistance");
  }
  PurchaseSlots(kMilitarismStartPerks);
  if (nation) {
    // The recurring routine is started from this callback, so no random resistance can come before
    // the first one. RandomResistance then waits 10 game seconds before its first try.
    nation->StartRoutine(nation->ResistanceYield(delay, [this] {
      PlaySound(showResistanceIconSound);
      war_.SetFirstResistanceNation(true);
      WriteFlag(engine().preferences(), keys::FirstResistanceNation, true);
      resistanceRoutine_ = StartRoutine(RandomResistance());
    }));
  }
  // Read after the purchase above, so that whatever the start perks do to the modifier is stored
  // with it.
  Write(preferences, keys::ReactionByPerksModifier, reactionByPerksModifier());
  StartRunning();
}

// The ideology's steps are set first and serve as defaults; each of the four stored keys then
// replaces its own value if present, so a level may have a stored mode and a default step.
void LevelManager::ReadDecreaseModes() {
  stats_.appealDecreaseValue.Set(Rules().appealDecreaseStep);
  stats_.communityDecreaseValue.Set(Rules().communityDecreaseStep);
  const Preferences& preferences = engine().preferences();
  if (Has(preferences, keys::AppealDecreaseMode)) modes_.SetAppealDecreseMode(ReadFlag(preferences, keys::AppealDecreaseMode));
  if (Has(preferences, keys::AppealDecreaseValue))
    stats_.appealDecreaseValue.Set(ReadFloat(preferences, keys::AppealDecreaseValue));
  if (Has(preferences, keys::CommunityDecreaseMode)) {
    modes_.SetCommunityDecreaseMode(ReadFlag(preferences, keys::CommunityDecreaseMode));
  }
  if (Has(preferences, keys::CommunityDecreaseValue)) {
    stats_.communityDecreaseValue.Set(ReadFloat(preferences, keys::CommunityDecreaseValue));
  }
}

// The tweens belong to the engine and not to this object, so only the real instance may stop them.
void LevelManager::OnDisable() {
  if (isInstance_) engine().tweens().KillAll();
}

void LevelManager::OnDestroy() {
  // The stored log must not wait for a writer that is going away.
  if (isInstance_) engine().preferences().Settle(keys_.levelState);
}

}  // namespace manifesto
