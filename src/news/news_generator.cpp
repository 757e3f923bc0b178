// The face's side of when news come: the news generator, the daily permanent news, the resolution
// news on infection, and the lookups into the level's catalogue that the triggers use.

#include "game/freedom_mode_data.h"
#include "level/level_manager.h"
#include "news/news_item.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace manifesto {

namespace {

// Freedom mode's news impact: only filler news, or news of a random category.
constexpr int kNewsImpactOff = 0;
constexpr int kNewsImpactMaximum = 2;
// The categories Freedom mode's maximum news impact draws from: Technologies to ResolutionUN.
constexpr int kFirstDrawnCategory = 1;
constexpr int kLastDrawnCategory = 6;
constexpr float kResolutionPropaganda = 0.15f;

}  // namespace

Routine LevelManager::NewsGenerator() {
  news_.SetReleasedDay(DaysFromStart());
  if (news_.NewsCount() <= 0) co_return;
  Random& random = engine().random();
  while (true) {
    while (news_.GeneratorWaits(DaysFromStart()) || !TutorialDone()) co_await NextFrame{};
    while (random.Range(0, 2) != 0) co_await GameSeconds{1};
    const int startIndex = random.Range(0, news_.NewsCount());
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
    if (news_.NewsCount() <= 0) co_return;
  }
}

NewsItem* LevelManager::GetRandomNews(NewsCategory::Category category) {
  return LevelNews::RandomNews(newsItems, category, engine().random());
}

NewsItem* LevelManager::GetNewsItemById(int newsId) const { return LevelNews::NewsById(newsItems, newsId); }

void LevelManager::CheckingPermanentNews() {
  if (!TutorialDone()) return;
  news_.ReleaseOnePermanent([this](NewsItem* news) { return NewsRelease(news); });
}

void LevelManager::NewsReleaseOnInfected() {
  if (engine().random().Range(0, 2) > 0) return;
  const int completed = CompletedNationsCount();
  const int infected = InfectedNationCount();
  if (RealPropaganda() < kResolutionPropaganda || !LevelNews::ResolutionWindow(completed, infected, nationsCount()) ||
      FreedomNewsOff()) {
    return;
  }
  if (!LevelNews::IsResolutionInfectedCount(infected)) return;
  NewsRelease(GetRandomNews(NewsCategory::Category::ResolutionUN));
}

}  // namespace manifesto
