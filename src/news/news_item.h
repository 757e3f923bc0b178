// The authored record of one news event, with the filters, effects and rules that steer it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "nations/nation_id.h"
#include "news/country_region_filter.h"
#include "news/news_category.h"
#include "news/rule_param.h"

namespace manifesto {

// Entries 0 to 11 of an effect vector are required; 12 to 14 (the Imperial values) are optional.
inline constexpr std::size_t kRequiredEffects = 12;
inline constexpr std::size_t kMaximumEffects = 15;

struct NewsItem {
  enum class NationCompletedFilter { All = 0, NationCompleted = 1, NationNotCompleted = 2 };
  enum class NationInfectedFilter { None = 0, Infected = 1, NotInfected = 2 };

  int id = 0;
  // Never null for a loaded record.
  const NewsCategory* category = nullptr;
  // Run-time state of the shared record: lasts for the run, never stored.
  bool isAvailable = true;
  std::string descTerm;
  bool useIdeologyFilter = false;
  IdeologyType ideologyFilter = IdeologyType::Communism;
  CountryRegionFilter countryRegionFilter = CountryRegionFilter::All;
  // Game days between the release of eventIdRequired and this one.
  int daysAfterEvent = 0;
  int eventIdRequired = 0;
  // Percent of the alive population; a maximum of 0 or less means none.
  int minimumFollowersRate = 0;
  int maximumFollowersRate = 0;
  std::vector<int> requiredPerks;
  std::vector<int> exclusionNews;
  bool oneRandomNation = false;
  // The nation the news is about, by identity: the record outlives the level's nation objects.
  std::optional<NationId> nationItem;
  NationCompletedFilter nationCompletedFilter = NationCompletedFilter::All;
  int completedNationsRequired = 0;
  NationInfectedFilter nationInfectedFilter = NationInfectedFilter::None;
  bool globalEffect = false;
  std::vector<float> effects = std::vector<float>(kRequiredEffects, 0.0f);
  bool forcedCompletedNation = false;
  bool clearInfectedNation = false;
  bool convertToRich = false;
  // The text speaks of a coast, so a landlocked nation never receives it.
  bool coastalNationsOnly = false;
  bool specialRules = false;
  bool isPermanent = false;
  std::vector<RuleParam> rules;
  bool removeAfterRelease = true;

  NewsCategory::Category Category() const { return category ? category->category : NewsCategory::Category::Unknown; }
};

}  // namespace manifesto
