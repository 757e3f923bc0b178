// When news come: the news generator, the daily permanent news, the resolution news on infection,
// and the lookups into the catalogue that the triggers use.
#include <algorithm>

#include "game/freedom_mode_data.h"
#include "level/level_manager.h"
#include "news/news_item.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace manifesto {

namespace {

// Game days between two attempts of the generator.
constexpr int kDaysBetweenNews = 16;
// Freedom mode's news impact: only filler news, or news of a random category.
constexpr int kNewsImpactOff = 0;
constexpr int kNewsImpactMaximum = 2;
// The categories Freedom mode's maximum news impact draws from: Technologies to ResolutionUN.
constexpr int kFirstDrawnCategory = 1;
constexpr int kLastDrawnCategory = 6;
constexpr float kResolutionPropaganda = 0.15f;
constexpr int kFewInfectedNations = 3;
// Nations a level keeps out of the resolution news at its end.
constexpr int kLastNationsWithoutResolution = 10;

bool IsResolutionInfectedCount(int infected) {
  for (int count : {5, 9, 11, 15, 20, 25}) {
    if (infected == count) return true;
  }
  return false;
}

}  // namespace

Routine LevelManager::NewsGenerator() {
  news_.releasedDay = DaysFromStart();
  if (news_.newsCount <= 0) co_return;
  Random& random = engine().random();
  while (true) {
    while (DaysFromStart() - news_.releasedDay < kDaysBetweenNews || !TutorialDone()) co_await NextFrame{};
    while (random.Range(0, 2) != 0) co_await GameSeconds{1};
    const int startIndex = random.Range(0, news_.newsCount);
    const manifesto::FreedomModeData* settings = IsFreedomMode() ? FreedomSettings() : nullptr;
    const int impact = settings ? settings->ImpactNewsProbability : -1;
    if (impact == kNewsImpactOff) {
      NewsRelease(GetRandomNews(NewsCategory::Category::Unknown));
    } else if (impact == kNewsImpactMaximum) {
      if (random.Range(0, 2) != 0) {
        const int category = random.Range(kFirstDrawnCategory, kLastDrawnCategory + 1);
        NewsRelease(GetRandomNews(static_cast<NewsCategory::Category>(category)));
      }
    } else {
      RandomNewsRelease(startIndex);
    }
    co_await NextFrame{};
    if (news_.newsCount <= 0) co_return;
  }
}

NewsItem* LevelManager::GetRandomNews(NewsCategory::Category category) {
  // Counted first and then picked, so that no list of candidates is built.
  auto isCandidate = [category](const NewsItem* news) {
    return news && !news->isPermanent && news->Category() == category;
  };
  const auto candidates = std::count_if(newsItems.begin(), newsItems.end(), isCandidate);
  if (candidates == 0) return nullptr;
  auto pick = engine().random().Range(0, static_cast<int>(candidates));
  for (NewsItem* news : newsItems) {
    if (isCandidate(news) && pick-- == 0) return news;
  }
  return nullptr;
}

NewsItem* LevelManager::GetNewsItemById(int newsId) const {
  for (NewsItem* news : newsItems) {
    if (news && news->id == newsId) return news;
  }
  return nullptr;
}

void LevelManager::CheckingPermanentNews() {
  if (!TutorialDone()) return;
  // At most one permanent news a day: the first in catalogue order that is released.
  for (std::size_t index = 0; index < news_.permanentNews.size(); ++index) {
    NewsItem* news = news_.permanentNews[index];
    if (!NewsRelease(news)) continue;
    if (news->removeAfterRelease) news_.permanentNews.erase(news_.permanentNews.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
}

void LevelManager::NewsReleaseOnInfected() {
  if (engine().random().Range(0, 2) > 0) return;
  const int completed = CompletedNationsCount();
  const int infected = InfectedNationCount();
  if (RealPropaganda() < kResolutionPropaganda || (completed == 0 && infected < kFewInfectedNations) ||
      completed > spread_.NationsCount() - kLastNationsWithoutResolution || FreedomNewsOff()) {
    return;
  }
  if (!IsResolutionInfectedCount(infected)) return;
  NewsRelease(GetRandomNews(NewsCategory::Category::ResolutionUN));
}

}  // namespace manifesto
