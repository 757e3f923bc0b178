// The one news record the HUD's and the popups' test scenes give their level: a Technologies news,
// id 7. It points at its own category, so it stays where it was made.
#pragma once

#include "news/news_category.h"
#include "news/news_item.h"

namespace manifesto {

struct SceneNews {
  NewsCategory category;
  NewsItem news;

  SceneNews() {
    category.category = NewsCategory::Category::Technologies;
    category.panelSprite = {0.2f, 0.4f, 0.8f, 1};
    news.id = 7;
    news.category = &category;
    news.descTerm = "News/Desc_7";
  }
  SceneNews(const SceneNews&) = delete;
  SceneNews& operator=(const SceneNews&) = delete;
};

}  // namespace manifesto
