// The two release paths: the random scan of the catalogue and the tested release of one record,
// with the record tests each applies, the log entry, and the war operations' follow-ups.
#include <algorithm>
#include <string>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/named_news.h"
#include "news/news_effects.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "news/rule.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

using Category = NewsCategory::Category;

// The scan leaves alone everything but filler news until the movement is this big.
constexpr std::int64_t kScanFollowersGate = 1'000'000;
// Resolution news in the scan need this much propaganda, three infected nations or a completed
// one, and ten nations still outside the movement.
constexpr float kScanResolutionPropaganda = 0.25f;
constexpr int kFewInfectedNations = 3;
constexpr int kLastNationsWithoutResolution = 10;

constexpr int kCoupSucceeded = kCoupSucceededNews.followUp;
constexpr int kCoupFailed = kCoupFailedNews.followUp;
constexpr int kOperationSucceeded = kOperationSucceededNews.followUp;
constexpr int kOperationFailed = kOperationFailedNews.followUp;

struct WorldCounts {
  int completed = 0;
  int infected = 0;
};

// The first release of the news's event, among the first `count` entries, lies daysAfterEvent or
// more days back. A follow-up whose event was never released may come at once.
bool FollowUpDelayPassed(const NewsItem& news, const ReleasedNewsData* released, std::size_t count, int today) {
  if (news.eventIdRequired == 0 || !released) return true;
  const auto end = released->news.begin() + static_cast<std::ptrdiff_t>(std::min(count, released->news.size()));
  const auto found = std::find_if(released->news.begin(), end, [&news](const ReleasedNewsEntry& entry) {
    return entry.newsId == news.eventIdRequired;
  });
  return found == end || today - found->daysFromStart >= news.daysAfterEvent;
}

bool WasReleased(const ReleasedNewsData* released, int newsId) {
  return released && std::any_of(released->news.begin(), released->news.end(),
                                 [newsId](const ReleasedNewsEntry& entry) { return entry.newsId == newsId; });
}

// The nation filters, which both paths apply after their own tests.
bool NationFiltersPass(const LevelManager& level, const NewsItem& news, const WorldCounts& counts, bool fromScan) {
  bool passes = true;
  if (news.nationCompletedFilter == NewsItem::NationCompletedFilter::NationCompleted) passes = counts.completed >= 1;
  if (news.completedNationsRequired > 0) passes = passes && counts.completed >= news.completedNationsRequired;
  const Nation* nation = news.nationItem ? level.GetNationById(*news.nationItem) : nullptr;
  const bool infected = nation && nation->nationData.infected;
  switch (news.nationInfectedFilter) {
    case NewsItem::NationInfectedFilter::Infected:
      // The scan does not count a nation the war has emptied.
      passes = passes && infected && !(fromScan && nation->IsExterminated);
      break;
    case NewsItem::NationInfectedFilter::NotInfected:
      passes = passes && !infected;
      break;
    case NewsItem::NationInfectedFilter::None:
      break;
  }
  return passes;
}

// A stored NationId name; none when the key is missing or names no nation of the level.
Nation* StoredOperationNation(LevelManager& level, const StoredKey& key) {
  Preferences& preferences = level.engine().preferences();
  if (!Has(preferences, key)) return nullptr;
  const std::string name = ReadString(preferences, key);
  const std::optional<NationId> id = ParseNationId(name);
  if (!id) {
    LogError(std::string(key.name) + ": \"" + name + "\" is not a NationId; no operation is completed");
    return nullptr;
  }
  return level.GetNationById(*id);
}

const Nation* OperationTarget(const LevelManager& level, int newsId) {
  if (newsId == kCoupSucceeded || newsId == kCoupFailed) return level.stateCoupInUseNation();
  if (newsId == kOperationSucceeded || newsId == kOperationFailed) return level.militaryOperationInUseNation();
  return nullptr;
}

void FillToAlivePopulation(Nation* nation) {
  if (nation) nation->IncreaseFollowers(nation->AlivePopulation() - nation->nationData.followers);
}

// Appends the release to the log, stores the log and tells the interface.
void RecordRelease(LevelManager& level, NewsItem& news, const NamedByNews& named, int daysFromStart,
                   const DateEntry& today) {
  const ReleasedNewsEntry entry{.newsId = news.id,
                                .nationId = named.nationId,
                                .perkId = named.perkId,
                                .daysFromStart = daysFromStart,
                                .day = today.Day,
                                .month = today.Month,
                                .year = today.Year};
  level.AppendReleasedNews(entry);
  level.StoreReleasedNews();
  level.newsAdded.Raise(entry, &news);
}

}  // namespace

void LevelManager::AppendReleasedNews(const ReleasedNewsEntry& entry) {
  if (!news_.releasedNewsData) news_.releasedNewsData = std::make_shared<ReleasedNewsData>();
  news_.releasedNewsData->news.push_back(entry);
}

void LevelManager::StoreReleasedNews() {
  if (!news_.releasedNewsData) return;
  WriteJson(*news_.releasedNewsData, news_.json);
  Write(engine().preferences(), keys::ReleasedNews, news_.json);
}

void LevelManager::RandomNewsRelease(int startIndex) {
  const int catalogueSize = std::min(news_.newsCount, static_cast<int>(newsItems.size()));
  if (startIndex < 0 || startIndex >= catalogueSize) return;
  // Entries a release adds during the scan are not looked at.
  const std::size_t releasedCount = news_.releasedNewsData ? news_.releasedNewsData->news.size() : 0;
  const WorldCounts counts{CompletedNationsCount(), InfectedNationCount()};
  const bool tutorialDone = TutorialDone();
  const int today = DaysFromStart();

  auto selects = [&](const NewsItem& news) {
    const Category category = news.Category();
    bool eligible = !news.isPermanent && news.isAvailable;
    if (category == Category::EmpireOfCorruption) {
      eligible = false;
    } else if (eligible && category == Category::Unknown) {
      return true;
    } else if (category == Category::ResolutionUN) {
      if (Rules().resolutionNews == ResolutionNews::NeverReleased || RealPropaganda() < kScanResolutionPropaganda ||
          (counts.completed == 0 && counts.infected < kFewInfectedNations) ||
          counts.completed > spread_.NationsCount() - kLastNationsWithoutResolution) {
        eligible = false;
      }
    } else {
      eligible = eligible && tutorialDone;
    }
    bool passes = false;
    if (category != Category::Unknown && eligible && Followers() >= kScanFollowersGate) {
      // A news written for the current ideology needs nothing more.
      if (news.useIdeologyFilter && news.ideologyFilter == ideology_) return true;
      passes = std::all_of(news.requiredPerks.begin(), news.requiredPerks.end(),
                           [this](int perkId) { return IsPerkPurchased(perkId); }) &&
               FollowUpDelayPassed(news, news_.releasedNewsData.get(), releasedCount, today);
    }
    passes = passes && NationFiltersPass(*this, news, counts, true);
    // The rules are tested whatever the filters said, so their draws happen either way.
    return CheckRules(*this, news) && passes;
  };

  NewsItem* selected = nullptr;
  // From the start index to the end, then once more from the beginning.
  for (int visit = 0; visit < 2 * catalogueSize - startIndex && !selected; ++visit) {
    NewsItem* news = newsItems[static_cast<std::size_t>((startIndex + visit) % catalogueSize)];
    if (news && selects(*news)) selected = news;
  }
  if (!selected) {
    news_.releasedDay = today;
    return;
  }

  const NamedByNews named = ApplyReleaseEffects(*this, *selected, ReleasePath::RandomScan);
  RecordRelease(*this, *selected, named, today, CurrentDate());
  if (selected->Category() != Category::Unknown) importantNewsAdded.Raise(selected);
  // The scan takes the record out whatever removeAfterRelease says.
  std::erase(newsItems, selected);
  news_.newsCount = static_cast<int>(newsItems.size());
  news_.lastNewsItem = selected;
  news_.releasedDay = today;
  LogInfo("News: " + std::to_string(selected->id));
}

bool LevelManager::NewsRelease(NewsItem* newsItem) {
  if (!newsItem) return false;
  NewsItem& news = *newsItem;
  if (Rules().resolutionNews == ResolutionNews::NeverReleased && news.Category() == Category::ResolutionUN) {
    return false;
  }
  if (!news.isAvailable) return false;

  bool passes = !news.useIdeologyFilter || news.ideologyFilter == ideology_;
  // Perks that are not in the tree do not hold the news back here.
  passes = passes && std::all_of(news.requiredPerks.begin(), news.requiredPerks.end(),
                                 [this](int perkId) { return !GetPerkSlot(perkId) || IsPerkPurchased(perkId); });
  const std::size_t releasedCount = news_.releasedNewsData ? news_.releasedNewsData->news.size() : 0;
  passes = passes && FollowUpDelayPassed(news, news_.releasedNewsData.get(), releasedCount, DaysFromStart());
  if (passes) {
    const double rate = spread_.TotalAlivePopulation() > 0
                            ? static_cast<double>(Followers()) * 100 / static_cast<double>(spread_.TotalAlivePopulation())
                            : 0.0;
    passes = rate >= news.minimumFollowersRate && (news.maximumFollowersRate < 1 || rate <= news.maximumFollowersRate);
  }
  passes = passes && std::none_of(news.exclusionNews.begin(), news.exclusionNews.end(),
                                  [this](int excluded) { return WasReleased(news_.releasedNewsData.get(), excluded); });
  passes = NationFiltersPass(*this, news, {CompletedNationsCount(), InfectedNationCount()}, false) && passes;
  if (!CheckRules(*this, news) || !passes) return false;

  NamedByNews named;
  ApplyNewsEffects(news, named.nationId, named.perkId);
  // The operations are read back from the store, so that one survives leaving and resuming.
  war_.militaryOperationInUseNation = StoredOperationNation(*this, keys::MilitaryOperationInUseNation);
  war_.stateCoupInUseNation = StoredOperationNation(*this, keys::StateCoupInUseNation);
  // A follow-up names the nation its operation was aimed at.
  if (const Nation* target = OperationTarget(*this, news.id)) {
    named.nationId = static_cast<int>(target->NationItem().id);
    news_.RandomNationTerm = target->NationItem().name;
  }
  news.isAvailable = false;
  RecordRelease(*this, news, named, DaysFromStart(), CurrentDate());
  if (news.id > 0 && news.Category() != Category::Unknown) importantNewsAdded.Raise(newsItem);
  if (news.removeAfterRelease) std::erase(newsItems, newsItem);
  news_.newsCount = static_cast<int>(newsItems.size());
  news_.lastNewsItem = newsItem;
  news_.releasedDay = DaysFromStart();
  LogInfo("News: " + std::to_string(news.id));

  switch (news.id) {
    case kCoupSucceeded:
      FillToAlivePopulation(war_.stateCoupInUseNation);
      EndStateCoup();
      break;
    case kCoupFailed:
      EndStateCoup();
      break;
    case kOperationSucceeded:
      FillToAlivePopulation(war_.militaryOperationInUseNation);
      EndMilitaryOperation();
      break;
    case kOperationFailed:
      EndMilitaryOperation();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace manifesto
