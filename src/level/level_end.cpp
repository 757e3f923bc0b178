// How a level ends: the completion of each nation, the victory test, the first completed nation,
// the two ends with their score, and leaving the level for the main menu.
#include <algorithm>
#include <cmath>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/user_score_store.h"
#include "nations/nation.h"
#include "news/named_news.h"
#include "news/news_item.h"
#include "perks/named_perks.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/saturating_cast.h"

namespace manifesto {

namespace {

// Real seconds between the decision and the end.
constexpr float kEndDelay = 2;
// Days the calendar must have counted before a victory.
constexpr int kShortestVictory = 6;
constexpr int kNationsForResolutionNews = 2;
constexpr float kResolutionNewsReactionShare = 0.5f;
constexpr int kSpecialNewsChance = 2;  // a draw from 0 to 99 at most this: 3 %
constexpr float kPacifismResistanceStep = 0.45f;

// Freedom mode has no difficulty choice; the one last chosen for another ideology says nothing of it.
constexpr float kFreedomModeScoreFactor = 50001;

float ScoreFactor(GameDifficult difficult) {
  switch (difficult) {
    case GameDifficult::Hard:
      return 100001;
    case GameDifficult::Normal:
      return 65001;
    case GameDifficult::Easy:
      break;
  }
  return 30001;
}

}  // namespace

void LevelManager::OnNationCompleted_Receive(Nation* nation) {
  if (!news_.NationCompleteNewsReleased() && CompletedNationsCount() == kNationsForResolutionNews &&
      Reaction() / MaxReaction() < kResolutionNewsReactionShare && !FreedomNewsOff()) {
    news_.SetNationCompleteNewsReleased(true);
    WriteFlag(engine().preferences(), keys::NationCompleteNewsReleased, true);
    NewsRelease(GetRandomNews(NewsCategory::Category::ResolutionUN));
  }
  CheckVictory();
  CheckAliveInfectedNations();
  if (Rules().specialNewsOnCompletion && IsPerkPurchased(kSpecialNewsPerk) &&
      engine().random().Range(0, 100) <= kSpecialNewsChance && !FreedomNewsOff()) {
    if (NewsItem* news = GetNewsItemById(kSpecialNews); news && nation) {
      news->isAvailable = true;
      news->nationItem = nation->NationItem().id;
      NewsRelease(news);
    }
  }
}

void LevelManager::CheckVictory() {
  if (DaysFromStart() < kShortestVictory || !speed_.Running() || Followers() < spread_.TotalAlivePopulation()) return;
  std::int64_t finalFollowers = 0;
  if (Rules().victoryNeedsCalm) {
    if (Reaction() != 0) return;
    finalFollowers = spread_.TotalAlivePopulation();
  } else {
    finalFollowers = warMode_ ? spread_.TotalAlivePopulation() : TotalPopulation();
  }
  spread_.StopGrowth();
  spread_.SetFollowers(finalFollowers);
  followersChanged.Raise();
  EndLevelAfterDelay(true);
}

void LevelManager::EndLevelAfterDelay(bool victory) {
  StopLevelRoutines();
  // Each decision starts its own delayed end; only the first end to run takes effect.
  StartRoutine(DelayCallbackYield(kEndDelay, [this, victory] {
    if (victory) {
      Victory();
    } else {
      GameOver();
    }
  }));
}

void LevelManager::FirstNationCompleted() {
  Preferences& preferences = engine().preferences();
  spread_.SetFirstNationIsCompleted(true);
  WriteFlag(preferences, keys::FirstNationIsCompleted, true);
  if (Rules().firstNationRaisesResistance) {
    SetResistanceProbability(ResistanceProbability() + kPacifismResistanceStep);
    Write(preferences, keys::ResistanceProbability, ResistanceProbability());
  }
  if (Rules().communityDecreasesAfterFirstNation) {
    modes_.SetCommunityDecreaseMode(true);
    WriteFlag(preferences, keys::CommunityDecreaseMode, true);
  }
  firstNationOnCompleted.Raise();
}

void LevelManager::Victory() {
  if (_levelCompleted) return;
  _levelCompleted = true;
  PlaySound(victorySound);
  const std::int64_t score = GetScore();
  if (!IsFreedomMode() && userScoreStore && game_) {
    userScoreStore->AddUserScore(score, ideology_, game_->IdeologyCustomName());
  }
  if (game_) game_->Victory();
  endGameCallback.Raise(true, score);
}

void LevelManager::GameOver() {
  if (_levelCompleted) return;
  _levelCompleted = true;
  PlaySound(gameOverSound);
  StopRoutine(newsGeneratorRoutine_);
  newsGeneratorRoutine_ = {};
  const std::int64_t score = GetScore();
  if (userScoreStore && game_) userScoreStore->AddUserScore(score, ideology_, game_->IdeologyCustomName());
  if (game_) game_->ResetLevelData();
  endGameCallback.Raise(false, score);
}

std::int64_t LevelManager::GetScore() const {
  const float factor =
      IsFreedomMode() ? kFreedomModeScoreFactor : ScoreFactor(game_ ? game_->Difficult() : GameDifficult::Easy);
  const float score = factor * ((1 - Reaction() / MaxReaction()) * 0.25f * 100) / static_cast<float>(DaysFromStart());
  // Before the first day, or without a limit, the quotient is not a number of any use.
  if (!std::isfinite(score) || score < 0) return 0;
  return SaturatingCast<std::int64_t>(std::trunc(score));
}

void LevelManager::ExitToMainMenu() {
  if (!speed_.Running()) {
    // A level that never ran is abandoned.
    if (game_) game_->RestartGame();
    return;
  }
  engine().preferences().Save();
  engine().scenes().LoadScene(kMenuScene);
}

}  // namespace manifesto
