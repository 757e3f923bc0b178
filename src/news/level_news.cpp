// The level's news: the log, the catalogue's lookups and scan, and the tests of a release that
// need no more than counts.
#include "news/level_news.h"

#include <algorithm>

#include "news/named_news.h"
#include "platform/random.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

// Game days between two attempts of the generator.
constexpr int kDaysBetweenNews = 16;
constexpr int kFewInfectedNations = 3;
// Nations a level keeps out of the resolution news at its end.
constexpr int kLastNationsWithoutResolution = 10;

}  // namespace

void LevelNews::CollectPermanentNews(Catalogue catalogue) {
  permanentNews_.clear();
  for (NewsItem* news : catalogue) {
    if (news && news->isPermanent) permanentNews_.push_back(news);
  }
}

// The log.

void LevelNews::Append(const ReleasedNewsEntry& entry) {
  // The log is created by the first entry. Until then LogText gives null and WasReleased gives
  // false.
  if (!released_) StartEmptyLog();
  released_->news.push_back(entry);
}

const std::string* LevelNews::LogText() {
  if (!released_) return nullptr;
  // The text is written into a member that the returned pointer refers to, so the next call
  // overwrites what an earlier caller still holds.
  WriteJson(*released_, logText_);
  return &logText_;
}

bool LevelNews::WasReleased(int newsId) const {
  return released_ && std::any_of(released_->news.begin(), released_->news.end(),
                                  [newsId](const ReleasedNewsEntry& entry) { return entry.newsId == newsId; });
}

bool LevelNews::FollowUpDelayPassed(const NewsItem& news, std::size_t count, int today) const {
  if (news.eventIdRequired == 0 || !released_) return true;
  // Only the first count entries are searched, and count is cut to the log's size so the range
  // cannot run past the end.
  const auto end = released_->news.begin() + static_cast<std::ptrdiff_t>(std::min(count, released_->news.size()));
  const auto found = std::find_if(released_->news.begin(), end, [&news](const ReleasedNewsEntry& entry) {
    return entry.newsId == news.eventIdRequired;
  });
  // A required item not found in that range also passes, so true does not prove that it was
  // released. With the item released on day 40 and a delay of 10, day 49 still waits and day 50
  // passes.
  return found == end || today - found->daysFromStart >= news.daysAfterEvent;
}

void LevelNews::NoteRelease(NewsItem* news, Catalogue catalogue, int today) {
  CountCatalogue(catalogue);
  lastNewsItem_ = news;
  releasedDay_ = today;
}

// After a release on day 30 the generator waits through day 45 and may try again on day 46.
bool LevelNews::GeneratorWaits(int today) const { return today - releasedDay_ < kDaysBetweenNews; }

// The catalogue.

NewsItem* LevelNews::RandomNews(Catalogue catalogue, NewsCategory::Category category, Random& random) {
  // Counted first and then picked, so that no list of candidates is built.
  auto isCandidate = [category](const NewsItem* news) {
    return news && !news->isPermanent && news->Category() == category;
  };
  const auto candidates = std::count_if(catalogue.begin(), catalogue.end(), isCandidate);
  if (candidates == 0) return nullptr;
  // The pick is an index among the candidates, not into the catalogue. The loop below lowers it at
  // candidates only, as the && skips the decrement for other items: a pick of 2 passes over two
  // candidates and returns the third.
  auto pick = random.Range(0, static_cast<int>(candidates));
  for (NewsItem* news : catalogue) {
    if (isCandidate(news) && pick-- == 0) return news;
  }
  return nullptr;
}

NewsItem* LevelNews::NewsById(Catalogue catalogue, int newsId) {
  for (NewsItem* news : catalogue) {
    if (news && news->id == newsId) return news;
  }
  return nullptr;
}

// Tests on counts.

bool LevelNews::ResolutionWindow(int completed, int infected, int nationsCount) {
  // Opens with the first completed nation or the third infected one. With 35 nations it stays open
  // up to 25 completed and closes at 26.
  return !(completed == 0 && infected < kFewInfectedNations) && completed <= nationsCount - kLastNationsWithoutResolution;
}

bool LevelNews::IsResolutionInfectedCount(int infected) {
  // The match is exact: 5 passes, 6 to 8 do not, and 9 does again. A count that jumps from 4 to 6
  // misses the step at 5.
  for (int count : {5, 9, 11, 15, 20, 25}) {
    if (infected == count) return true;
  }
  return false;
}

bool LevelNews::FollowersRateAdmits(const NewsItem& news, std::int64_t followers, std::int64_t alive) {
  // The rate is a percentage. Converting to double before multiplying avoids integer overflow, and
  // with nobody alive the rate is 0 instead of a division by zero.
  const double rate = alive > 0 ? static_cast<double>(followers) * 100 / static_cast<double>(alive) : 0.0;
  // A maximum below 1 means no upper limit. 30 followers among 200 alive give 15, which passes a
  // minimum of 10 with maximum 0 but fails with maximum 12.
  return rate >= news.minimumFollowersRate && (news.maximumFollowersRate < 1 || rate <= news.maximumFollowersRate);
}

// Maps a news id to the outcome it reports, by comparing it with the followUp ids of the four
// named news; other ids give None.
LevelNews::FollowUp LevelNews::FollowUpOf(int newsId) {
  if (newsId == kCoupSucceededNews.followUp) return FollowUp::CoupSucceeded;
  if (newsId == kCoupFailedNews.followUp) return FollowUp::CoupFailed;
  if (newsId == kOperationSucceededNews.followUp) return FollowUp::OperationSucceeded;
  if (newsId == kOperationFailedNews.followUp) return FollowUp::OperationFailed;
  return FollowUp::None;
}

}  // namespace manifesto
