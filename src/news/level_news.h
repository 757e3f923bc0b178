// The level's news state (the code is in level_news.cpp, news_release.cpp and news_effects.cpp).
// Owns: the size of the catalogue the generator draws from, the permanent news it checks every
// day, the log of released news with its stored text, the last news released and the day of the
// last release, the names the last release inserts in its text, and whether the completion of the
// first nation has been announced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "news/released_news_data.h"

namespace manifesto {

struct NewsItem;

struct LevelNews {
  int newsCount = 0;
  std::vector<NewsItem*> permanentNews;
  // None until read from the store or created at start.
  std::shared_ptr<ReleasedNewsData> releasedNewsData;
  // The last released-news text written; its storage is reused.
  std::string json;
  NewsItem* lastNewsItem = nullptr;
  // DaysFromStart at the last news release.
  int releasedDay = 0;
  std::string RandomNationTerm;
  std::string RandomPerkTerm;
  bool nationCompleteNewsReleased = false;
};

}  // namespace manifesto
