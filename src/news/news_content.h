// The news content of a run, read from content/news/: the categories, the catalogue in authored
// order, and which records play the fixed roles of the reaction warnings and the thresholds.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "news/news_category.h"
#include "news/news_item.h"

namespace manifesto {

class ContentErrors;
class LevelManager;

inline constexpr std::string_view kNewsIndexFile = "news/news.json";

struct NewsContent {
  NewsContent() = default;
  // Records point at their category, so the content is never copied; moving keeps the addresses.
  NewsContent(const NewsContent&) = delete;
  NewsContent& operator=(const NewsContent&) = delete;
  NewsContent(NewsContent&&) = default;
  NewsContent& operator=(NewsContent&&) = default;

  // One per Category, in value order.
  std::deque<NewsCategory> categories;
  std::deque<NewsItem> items;
  // The content file of each item, parallel to `items`, for reports.
  std::vector<std::string> itemFiles;
  // Ids of the records with fixed roles.
  std::vector<int> reactionNewsItems;
  std::vector<int> reactionNewsItemsPacifizm;
  int propagandaReactionNews = 0;
  std::vector<int> appealReactionNews;

  // The first record with this id, or null.
  NewsItem* Find(int id);
  const NewsItem* Find(int id) const;
};

// Reads news/news.json under contentDir and the files it names. Every authoring error is reported
// with its file and news id: a record without a readable id or category, or with an id already
// used, is left out; a bad field keeps its default; an effect vector is cut or padded with zeros
// to 12 to 15 entries; a rule whose name or parameter does not read stays in place and never holds.
NewsContent LoadNewsContent(const std::string& contentDir, ContentErrors& errors);

// Gives a level the catalogue in authored order and the records of the fixed roles; a role id
// that names no record is logged and left out.
void AttachNewsContent(NewsContent& content, LevelManager& level);

}  // namespace manifesto
