// Checks of the news content that look across records: what one record alone cannot show.
#include "news/news_content_check.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <ostream>

#include "game/content_errors.h"
#include "game/ideology_rules.h"
#include "news/named_news.h"
#include "news/news_content.h"

namespace manifesto {

namespace {

using Category = NewsCategory::Category;

// The reaction warnings come in five bands of the reaction limit.
constexpr std::size_t kReactionWarnings = 5;

// Ids whose release runs a hand-written rule.
constexpr std::array kSpecialRuleIds = {232, 233, 236, 242, 243, 244, 246, 252, 255,
                                        256, 257, 258, 260, 261, 262, 267, 303};

// `index` is the item that holds the reference and `id` the news it names; the error is filed
// under the former, where the author has to correct it.
void ReportMissingId(const NewsContent& content, std::size_t index, int id, std::string_view what,
                     ContentErrors& errors) {
  if (content.Find(id)) return;
  errors.Add(content.itemFiles[index], std::to_string(content.items[index].id),
             std::string(what) + " " + std::to_string(id) + " is not in the catalogue");
}

void CheckRole(const NewsContent& content, const std::vector<int>& ids, std::string_view role, ContentErrors& errors) {
  const std::string file(kNewsIndexFile);
  // The count is tested on the authored ids, apart from their existence, so five ids with one
  // unknown give one error and four known ids give another.
  if (ids.size() != kReactionWarnings) {
    errors.Add(file, role, "needs " + std::to_string(kReactionWarnings) + " news, one per reaction band");
  }
  for (const int id : ids) {
    if (!content.Find(id)) errors.Add(file, role, "news " + std::to_string(id) + " is not in the catalogue");
  }
}

}  // namespace

// Runs once the whole catalogue is loaded, since a news may name another from a later file. It
// reports and changes nothing.
void CheckNewsReferences(const NewsContent& content, ContentErrors& errors) {
  for (std::size_t i = 0; i < content.items.size(); ++i) {
    const NewsItem& item = content.items[i];
    // Zero means that no event is required. Other values are looked up, including negative ids
    // such as -9.
    if (item.eventIdRequired != 0) ReportMissingId(content, i, item.eventIdRequired, "eventIdRequired", errors);
    for (const int id : item.exclusionNews) ReportMissingId(content, i, id, "exclusionNews", errors);
    for (const RuleParam& rule : item.rules) {
      // Only a parsed rule has a meaningful newsId; one that failed to parse was already reported
      // on loading.
      if (rule.parsed && rule.RuleName == RuleName::PERIOD_AFTER_NEWS) {
        ReportMissingId(content, i, rule.arguments.newsId, "PERIOD_AFTER_NEWS names news", errors);
      }
    }
  }

  const std::string file(kNewsIndexFile);
  // Files its error under the index and the wanted id, as there is no record to name. It returns
  // null after reporting, so callers test the item before looking at its fields.
  auto require = [&](int id, std::string_view role) -> const NewsItem* {
    const NewsItem* item = content.Find(id);
    if (!item) errors.Add(file, std::to_string(id), "the " + std::string(role) + " is missing from the catalogue");
    return item;
  };
  for (const int id : kSpecialRuleIds) {
    const NewsItem* item = require(id, "news of a special rule");
    // Existence is not enough here: a record with one of these ids but without the flag is an
    // error too. A missing record is reported only once.
    if (item && !item->specialRules) errors.Add(file, std::to_string(id), "must have specialRules");
  }
  for (const int id : kOperationAnnouncements) require(id, "war operation announcement");
  // The follow-ups are tried every day until their period after the announcement has passed, and
  // needed again by every later operation.
  for (const int id : kOperationFollowUps) {
    const NewsItem* item = require(id, "war operation follow-up");
    // ReleaseOnePermanent erases a news with removeAfterRelease from the daily list after its
    // first release, so both flags are checked.
    if (item && (!item->isPermanent || item->removeAfterRelease)) {
      errors.Add(file, std::to_string(id),
                 "a follow-up must be permanent and stay in the catalogue, or the next operation never completes");
    }
  }
  require(kSpecialNews, "news of an Imperial completion");

  CheckRole(content, content.reactionNewsItems, "reactionNewsItems", errors);
  CheckRole(content, content.reactionNewsItemsPacifizm, "reactionNewsItemsPacifizm", errors);
  // The appeal role has no fixed length, unlike the two reaction roles, but must not be empty.
  if (content.appealReactionNews.empty()) errors.Add(file, "appealReactionNews", "needs at least one news");
  for (const int id : content.appealReactionNews) require(id, "appeal threshold news");
  require(content.propagandaReactionNews, "propaganda threshold news");
}

// Gathers the text terms the news can ask for. A set is used because several records or ideologies
// may share a term.
std::set<std::string> NewsTerms(const NewsContent& content) {
  std::set<std::string> terms;
  for (const NewsCategory& category : content.categories) terms.insert(category.name);
  // The popup's titles of a reaction warning under the ideologies with their own.
  for (int index = 0; index < kIdeologyCount; ++index) {
    terms.emplace(RulesOf(static_cast<IdeologyType>(index)).reactionWarningTitleTerm);
  }
  const auto& pacifism = content.reactionNewsItemsPacifizm;
  for (const NewsItem& item : content.items) {
    terms.insert(item.descTerm);
    // The popup words a reaction news differently for the ideologies that grow by appeal; the
    // Pacifism warnings are never shown to them.
    const bool pacifismOnly = std::find(pacifism.begin(), pacifism.end(), item.id) != pacifism.end();
    if (item.Category() == Category::IncreasedReaction && !pacifismOnly) {
      // The prefix goes before the whole descTerm, so "News/News_12" gives
      // "ReactionWarning/AppealGroup/News/News_12". The plain term was inserted above and is kept
      // too.
      terms.insert("ReactionWarning/AppealGroup/" + item.descTerm);
      for (int index = 0; index < kIdeologyCount; ++index) {
        const std::string_view prefix = RulesOf(static_cast<IdeologyType>(index)).reactionWarningTextPrefix;
        if (!prefix.empty()) terms.insert(std::string(prefix) + item.descTerm);
      }
    }
    // Built from the id, not from descTerm, so a record with its own descTerm still needs the
    // share text under its number.
    if (item.Category() == Category::EuroCommunism) terms.insert("News/News_" + std::to_string(item.id) + "/ShareText");
  }
  // Categories without a name and ideologies without a title of their own may have added an empty
  // term; one erase is enough in a set.
  terms.erase("");
  return terms;
}

void PrintNewsCounts(const NewsContent& content, std::ostream& out) {
  out << "news categories: " << content.categories.size() << "\n"
      << "news: " << content.items.size() << "\n";
  for (const NewsCategory& category : content.categories) {
    // Compares addresses, which works because each item points into this same content's
    // categories. A category without news is still listed, with 0.
    const auto count = std::count_if(content.items.begin(), content.items.end(),
                                     [&category](const NewsItem& item) { return item.category == &category; });
    out << "  " << NewsCategoryName(category.category) << ": " << count << "\n";
  }
  const auto permanent =
      std::count_if(content.items.begin(), content.items.end(), [](const NewsItem& item) { return item.isPermanent; });
  // The std::size_t start value sets the type of the sum; a plain 0 would add up in int.
  const auto rules = std::accumulate(content.items.begin(), content.items.end(), std::size_t{0},
                                     [](std::size_t sum, const NewsItem& item) { return sum + item.rules.size(); });
  out << "permanent news: " << permanent << "\n"
      << "news rules: " << rules << "\n";
}

}  // namespace manifesto
