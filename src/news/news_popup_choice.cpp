/*
 * Stores the popup choice in the preferences as its enum number and applies it to a news through
 * the category's important flag.
 */
#include "news/news_popup_choice.h"

#include <string>

#include "game/stored_keys.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace manifesto {

NewsPopupChoice StoredNewsPopupChoice(const Preferences& preferences) {
  const int stored = ReadInt(preferences, keys::NewsPopups);
  // Tested before the cast, which would accept any number: 0 to 2 pass, while -1 or 3 falls back.
  if (stored < 0 || stored >= kNewsPopupChoiceCount) {
    LogError("NewsPopups: " + std::to_string(stored) + " is not a choice; every news opens its popup");
    return NewsPopupChoice::All;
  }
  return static_cast<NewsPopupChoice>(stored);
}

void StoreNewsPopupChoice(Preferences& preferences, NewsPopupChoice choice) {
  Write(preferences, keys::NewsPopups, static_cast<int>(choice));
}

bool OpensNewsPopup(NewsPopupChoice choice, const NewsItem& news) {
  switch (choice) {
    case NewsPopupChoice::All:
      return true;
    case NewsPopupChoice::Important:
      // A news with a null category counts as not important.
      return news.category && news.category->important;
    case NewsPopupChoice::None:
      return false;
  }
  // Reached only by a value outside the enumerators, which opens the popup like All.
  return true;
}

}  // namespace manifesto
