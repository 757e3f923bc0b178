/*
 * Tallies released news ids over a batch of levels and turns the tally into text. Each level's ids
 * go into one map; printing then walks the catalogue twice, first for a count per record and the
 * share released, then for the records with no entry in the map, each with a reason built from its
 * own conditions. Levels are added first, since printing reads the totals as they stand.
 */
#include "app/runtime/sim_coverage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "news/news_category.h"
#include "news/news_content.h"
#include "news/news_item.h"
#include "news/rule_name.h"

namespace manifesto {

void NewsCoverage::AddLevel(std::span<const int> releasedNewsIds) {
  ++levels_;
  // A new id starts at zero, and an id listed twice in one level counts twice: the tally is of
  // releases, not of levels.
  for (int id : releasedNewsIds) ++releases_[id];
}

std::string NewsCoverage::Reason(const NewsItem& item) {
  std::string reason;
  // Parts keep the order of the checks below: an unavailable record that needs 2 perks gives both
  // texts with "; " between them.
  auto add = [&reason](const std::string& part) { reason += (reason.empty() ? "" : "; ") + part; };
  if (!item.isAvailable) add("not available until another news or operation makes it so");
  if (item.isPermanent) add("permanent: waits for its rules on a daily check");
  if (item.useIdeologyFilter) add("only under " + std::string(IdeologyTypeName(item.ideologyFilter)));
  if (item.eventIdRequired != 0) {
    add("follows news " + std::to_string(item.eventIdRequired) + " after " + std::to_string(item.daysAfterEvent) + " days");
  }
  if (!item.requiredPerks.empty()) add("needs " + std::to_string(item.requiredPerks.size()) + " perk(s) bought");
  if (item.minimumFollowersRate > 0) add("needs " + std::to_string(item.minimumFollowersRate) + "% of the world following");
  if (item.completedNationsRequired > 0) add("needs " + std::to_string(item.completedNationsRequired) + " completed nations");
  for (const RuleParam& rule : item.rules) {
    add(std::string(RuleNameText(rule.RuleName)) + (rule.Params.empty() ? "" : "(" + rule.Params + ")"));
  }
  return reason.empty() ? "lost the draw to other records in every scan" : reason;
}

void NewsCoverage::Print(const NewsContent& catalogue, std::FILE* out) const {
  int released = 0;
  for (const NewsItem& item : catalogue.items) {
    const auto found = releases_.find(item.id);
    // Indexing the map would insert an entry, which a const method cannot do and which the
    // contains test below would take for a release.
    const int count = found == releases_.end() ? 0 : found->second;
    released += count > 0;
    std::fprintf(out, "news %d %s: released %d times\n", item.id, std::string(NewsCategoryName(item.category->category)).c_str(), count);
  }
  const auto total = static_cast<int>(catalogue.items.size());
  // An empty catalogue prints 0.0% instead of dividing by zero; 30 of 40 records print 75.0%.
  std::fprintf(out, "coverage: %d of %d records released at least once over %d levels (%.1f%%)\n", released, total,
               levels_, total == 0 ? 0.0 : 100.0 * released / total);
  auto among = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  for (const NewsItem& item : catalogue.items) {
    if (releases_.contains(item.id)) continue;
    // A fixed role is put in front of this text, not in its place, and the first role that matches
    // wins.
    std::string reason = Reason(item);
    // The records with fixed roles come out only through their own triggers.
    if (among(catalogue.reactionNewsItems, item.id) || among(catalogue.reactionNewsItemsPacifizm, item.id)) {
      reason = "a reaction warning: released only while a popup listens for important news; " + reason;
    } else if (item.id == catalogue.propagandaReactionNews || among(catalogue.appealReactionNews, item.id)) {
      reason = "a threshold news of propaganda or appeal: released only while a popup listens; " + reason;
    } else if (item.id < 0) {
      reason = "the announcement of a war operation (the bots stage none); " + reason;
    }
    std::fprintf(out, "never released: news %d: %s\n", item.id, reason.c_str());
  }
}

}  // namespace manifesto
