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

namespace manifesto {

namespace {

using Category = NewsCategory::Category;

// The scan leaves alone everything but filler news until the movement is this big.
constexpr std::int64_t kScanFollowersGate = 1'000'000;
// Resolution news in the scan need this much propaganda, and their window.
constexpr float kScanResolutionPropaganda = 0.25f;

using FollowUp = LevelNews::FollowUp;

struct WorldCounts {
  int completed = 0;
  int infected = 0;
};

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

const Nation* OperationTarget(const LevelManager& level, FollowUp followUp) {
  switch (followUp) {
    case FollowUp::CoupSucceeded:
    case FollowUp::CoupFailed:
      return level.stateCoupInUseNation();
    case FollowUp::OperationSucceeded:
    case FollowUp::OperationFailed:
      return level.militaryOperationInUseNation();
    case FollowUp::None:
      break;
  }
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

void LevelManager::StoreReleasedNews() {
  if (const std::string* text = news_.LogText()) Write(engine().preferences(), keys::ReleasedNews, *text);
}

void LevelManager::RandomNewsRelease(int startIndex) {
  const int catalogueSize = std::min(news_.NewsCount(), static_cast<int>(newsItems.size()));
  if (startIndex < 0 || startIndex >= catalogueSize) return;
  // Entries a release adds during the scan are not looked at.
  const std::size_t releasedCount = news_.ReleasedCount();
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
          !LevelNews::ResolutionWindow(counts.completed, counts.infected, nationsCount())) {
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
               news_.FollowUpDelayPassed(news, releasedCount, today);
    }
    passes = passes && NationFiltersPass(*this, news, counts, true);
    // The rules are tested whatever the filters said, so their draws happen either way.
    return CheckRules(*this, news) && passes;
  };

  NewsItem* selected = LevelNews::Scan(newsItems, catalogueSize, startIndex, selects);
  if (!selected) {
    news_.SetReleasedDay(today);
    return;
  }

  const NamedByNews named = ApplyReleaseEffects(*this, *selected, ReleasePath::RandomScan);
  RecordRelease(*this, *selected, named, today, CurrentDate());
  if (selected->Category() != Category::Unknown) importantNewsAdded.Raise(selected);
  // The scan takes the record out whatever removeAfterRelease says.
  std::erase(newsItems, selected);
  news_.NoteRelease(selected, newsItems, today);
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
  passes = passes && news_.FollowUpDelayPassed(news, news_.ReleasedCount(), DaysFromStart());
  passes = passes && LevelNews::FollowersRateAdmits(news, Followers(), TotalAlivePopulation());
  passes = passes && std::none_of(news.exclusionNews.begin(), news.exclusionNews.end(),
                                  [this](int excluded) { return news_.WasReleased(excluded); });
  passes = NationFiltersPass(*this, news, {CompletedNationsCount(), InfectedNationCount()}, false) && passes;
  if (!CheckRules(*this, news) || !passes) return false;

  NamedByNews named;
  ApplyNewsEffects(news, named.nationId, named.perkId);
  // The operations are read back from the store, so that one survives leaving and resuming.
  war_.SetMilitaryOperationInUseNation(StoredOperationNation(*this, keys::MilitaryOperationInUseNation));
  war_.SetStateCoupInUseNation(StoredOperationNation(*this, keys::StateCoupInUseNation));
  // A follow-up names the nation its operation was aimed at.
  const FollowUp followUp = LevelNews::FollowUpOf(news.id);
  if (const Nation* target = OperationTarget(*this, followUp)) {
    named.nationId = static_cast<int>(target->NationItem().id);
    news_.SetRandomNationTerm(target->NationItem().name);
  }
  news.isAvailable = false;
  RecordRelease(*this, news, named, DaysFromStart(), CurrentDate());
  if (news.id > 0 && news.Category() != Category::Unknown) importantNewsAdded.Raise(newsItem);
  if (news.removeAfterRelease) std::erase(newsItems, newsItem);
  news_.NoteRelease(newsItem, newsItems, DaysFromStart());
  LogInfo("News: " + std::to_string(news.id));

  switch (followUp) {
    case FollowUp::CoupSucceeded:
      FillToAlivePopulation(war_.StateCoupInUseNation());
      EndStateCoup();
      break;
    case FollowUp::CoupFailed:
      EndStateCoup();
      break;
    case FollowUp::OperationSucceeded:
      FillToAlivePopulation(war_.MilitaryOperationInUseNation());
      EndMilitaryOperation();
      break;
    case FollowUp::OperationFailed:
      EndMilitaryOperation();
      break;
    case FollowUp::None:
      break;
  }
  return true;
}

}  // namespace manifesto
