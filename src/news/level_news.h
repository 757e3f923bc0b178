// The level's news: the log of released news, the catalogue's lookups and its random scan, when the
// generator may try again, the resolution news's window, the followers' rate a news asks for and
// which war operation a follow-up completes (level_news.cpp); the level's face tests the records
// against the world, applies the effects, stores the log and announces the release
// (news_generator.cpp, news_release.cpp, news_effects.cpp). Owns: the size of the catalogue the
// generator draws from, the permanent news it checks every day, the log of released news with its
// stored text, the last news released and the day of the last release, the names the last release
// inserts in its text, and whether the completion of the first nation has been announced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "news/news_category.h"
#include "news/news_item.h"
#include "news/released_news_data.h"

namespace manifesto {

class Random;

class LevelNews {
 public:
  using Catalogue = std::span<NewsItem* const>;
  // The war operation a follow-up news completes.
  enum class FollowUp { None, CoupSucceeded, CoupFailed, OperationSucceeded, OperationFailed };

  int NewsCount() const { return newsCount_; }
  void SetNewsCount(int value) { newsCount_ = value; }
  // The generator draws from what is left of the catalogue.
  void CountCatalogue(Catalogue catalogue) { newsCount_ = static_cast<int>(catalogue.size()); }

  const std::vector<NewsItem*>& PermanentNews() const { return permanentNews_; }
  void SetPermanentNews(std::vector<NewsItem*> news) { permanentNews_ = std::move(news); }
  void CollectPermanentNews(Catalogue catalogue);
  // At most one permanent news a day: the first in catalogue order that `release` releases; it
  // leaves the list when it is released only once.
  template <class Release>
  void ReleaseOnePermanent(Release release);

  // Null until read from the store or created at start.
  const ReleasedNewsData* Released() const { return released_.get(); }
  void SetReleased(std::shared_ptr<ReleasedNewsData> data) { released_ = std::move(data); }
  // A log read from the store, or at start an empty one where none was read.
  bool HasLog() const { return released_ != nullptr; }
  void StartEmptyLog() { released_ = std::make_shared<ReleasedNewsData>(); }
  // Appends to the log, creating it.
  void Append(const ReleasedNewsEntry& entry);
  // The log's text to store; null without a log. Its storage is reused.
  const std::string* LogText();
  std::size_t ReleasedCount() const { return released_ ? released_->news.size() : 0; }
  bool WasReleased(int newsId) const;
  // The first release of the news's event, among the first `count` entries, lies daysAfterEvent or
  // more days back. A follow-up whose event was never released may come at once.
  bool FollowUpDelayPassed(const NewsItem& news, std::size_t count, int today) const;

  NewsItem* LastNewsItem() const { return lastNewsItem_; }
  void SetLastNewsItem(NewsItem* news) { lastNewsItem_ = news; }
  // DaysFromStart at the last news release.
  int ReleasedDay() const { return releasedDay_; }
  void SetReleasedDay(int day) { releasedDay_ = day; }
  // `news` was released on `today`; the generator draws from what is left of `catalogue`.
  void NoteRelease(NewsItem* news, Catalogue catalogue, int today);
  // The generator waits this many game days after a release.
  bool GeneratorWaits(int today) const;

  const std::string& RandomNationTerm() const { return randomNationTerm_; }
  void SetRandomNationTerm(std::string_view term) { randomNationTerm_.assign(term); }
  const std::string& RandomPerkTerm() const { return randomPerkTerm_; }
  void SetRandomPerkTerm(std::string_view term) { randomPerkTerm_.assign(term); }
  void ClearTerms() {
    randomNationTerm_.clear();
    randomPerkTerm_.clear();
  }

  bool NationCompleteNewsReleased() const { return nationCompleteNewsReleased_; }
  void SetNationCompleteNewsReleased(bool value) { nationCompleteNewsReleased_ = value; }

  // Lookups into the catalogue; null when nothing qualifies.
  static NewsItem* RandomNews(Catalogue catalogue, NewsCategory::Category category, Random& random);
  static NewsItem* NewsById(Catalogue catalogue, int newsId);
  // From the start index to the end of the first `size` records, then once more from the
  // beginning: the first record `selects` takes.
  template <class Selects>
  static NewsItem* Scan(Catalogue catalogue, int size, int startIndex, Selects selects);

  // Resolution news come with three infected nations or a completed one, and while ten nations
  // are still outside the movement.
  static bool ResolutionWindow(int completed, int infected, int nationsCount);
  // A new infection may bring a resolution news at these counts of infected nations.
  static bool IsResolutionInfectedCount(int infected);
  // The share of the living that follows, in percent, within the news's bounds.
  static bool FollowersRateAdmits(const NewsItem& news, std::int64_t followers, std::int64_t alive);
  static FollowUp FollowUpOf(int newsId);

 private:
  int newsCount_ = 0;
  std::vector<NewsItem*> permanentNews_;
  std::shared_ptr<ReleasedNewsData> released_;
  std::string logText_;
  NewsItem* lastNewsItem_ = nullptr;
  int releasedDay_ = 0;
  std::string randomNationTerm_;
  std::string randomPerkTerm_;
  bool nationCompleteNewsReleased_ = false;
};

template <class Release>
void LevelNews::ReleaseOnePermanent(Release release) {
  for (std::size_t index = 0; index < permanentNews_.size(); ++index) {
    NewsItem* news = permanentNews_[index];
    if (!release(news)) continue;
    if (news->removeAfterRelease) permanentNews_.erase(permanentNews_.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
}

template <class Selects>
NewsItem* LevelNews::Scan(Catalogue catalogue, int size, int startIndex, Selects selects) {
  for (int visit = 0; visit < 2 * size - startIndex; ++visit) {
    NewsItem* news = catalogue[static_cast<std::size_t>((startIndex + visit) % size)];
    if (news && selects(*news)) return news;
  }
  return nullptr;
}

}  // namespace manifesto
