// The daily news work on a running level: the permanent news check and a fruitless random scan
// over the whole shipped catalogue reach no heap allocation (the global operator new of this test
// executable counts them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/content_errors.h"
#include "news/news_content.h"
#include "news/released_news_data.h"
#include "support/allocation_counter.h"
#include "support/level_fixture.h"


namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

const std::string kShippedContent = std::string(MANIFESTO_SOURCE_DIR) + "/content";

// The 35 nations of the map, so that every nation a shipped rule names is there.
std::vector<NationItem> MapNations() {
  std::vector<NationItem> nations;
  for (const NationItem& item : AuthoredNations()) {
    NationItem& plain = nations.emplace_back(TestNation(item.id, item.population));
    plain.continent = item.continent;
    plain.rich = item.rich;
  }
  return nations;
}

TEST(NewsScanAllocationTest, TheDailyChecksDoNotAllocate) {
  ContentErrors errors;
  NewsContent content = LoadNewsContent(kShippedContent, errors);
  ASSERT_TRUE(errors.Empty());
  LevelFixture world({.nations = MapNations(), .start = Start::Still});
  LevelManager& level = world.level();
  AttachNewsContent(content, level);
  level.SetNewsCount(static_cast<int>(level.newsItems.size()));
  std::vector<NewsItem*> permanent;
  for (NewsItem* news : level.newsItems) {
    if (news->isPermanent) permanent.push_back(news);
  }
  level.SetPermanentNews(std::move(permanent));
  // Nothing may pass: fillers are used up and the movement is below the scan's gate.
  for (NewsItem* news : level.newsItems) {
    if (news->Category() == NewsCategory::Category::Unknown) news->isAvailable = false;
  }
  world.Follow(NationId::US, 1000);
  world.SetDate(15, 4, 2023, 104);
  level.RandomNewsRelease(0);
  level.CheckingPermanentNews();
  ASSERT_EQ(level.releasedNewsData()->news.size(), 0u);

  const std::uint64_t before = HeapAllocations();
  for (int day = 0; day < 10; ++day) {
    level.CheckingPermanentNews();
    level.RandomNewsRelease(day);
  }
  const std::uint64_t counted = HeapAllocations() - before;
  EXPECT_EQ(counted, 0u);
  EXPECT_EQ(level.releasedNewsData()->news.size(), 0u);
}

}  // namespace
}  // namespace manifesto
