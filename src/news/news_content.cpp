// Reading the news categories, the catalogue and the fixed roles, with every check a record
// can fail on its own.
#include "news/news_content.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "game/content_errors.h"
#include "game/content_reader.h"
#include "level/level_manager.h"
#include "news/rule.h"
#include "platform/content_path.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// Turns the JSON under the news folder into one NewsContent, gathering problems in ContentErrors
// instead of stopping at the first bad record. LoadNewsContent reads the index, then the
// categories, the catalogue files and the role lists; categories come first because each item
// keeps a pointer to its own. A NewsRecordReader wraps one record, and ReadNewsFields copies its
// optional members onto an item that starts with defaults. AttachNewsContent then gives a level
// pointers into the content, so the content has to outlive the level's use of them.
constexpr std::string_view kNewsFolder = "news/";

// ParseEnumName gets only these names and the enumeration type, so position is what ties a name to
// its value. The order here and in the list below must follow the enumerators.
constexpr std::array<std::string_view, 3> kCompletedFilterNames = {"All", "NationCompleted", "NationNotCompleted"};
constexpr std::array<std::string_view, 3> kInfectedFilterNames = {"None", "Infected", "NotInfected"};

// Every member a news record may have; anything else is a misspelling.
const std::set<std::string, std::less<>> kNewsFields = {
    "id",
    "category",
    "isAvailable",
    "descTerm",
    "ideologyFilter",
    "countryRegionFilter",
    "daysAfterEvent",
    "eventIdRequired",
    "minimumFollowersRate",
    "maximumFollowersRate",
    "requiredPerks",
    "exclusionNews",
    "oneRandomNation",
    "nationItem",
    "nationCompletedFilter",
    "completedNationsRequired",
    "nationInfectedFilter",
    "globalEffect",
    "effects",
    "forcedCompletedNation",
    "clearInfectedNation",
    "convertToRich",
    "coastalNationsOnly",
    "specialRules",
    "isPermanent",
    "rules",
    "removeAfterRelease",
};

// The special rules that read the news's own nation.
constexpr std::array<int, 3> kNationSpecialRules = {233, 236, 242};

// Reads the optional members of one record; a member that is absent keeps the record's default.
class NewsRecordReader {
 public:
  // Keeps a reference to the record, so the parsed file must outlive the reader. The id becomes
  // the label under which the record's errors are reported.
  NewsRecordReader(const nlohmann::json& json, std::string_view file, int id, ContentErrors& errors)
      : record_(json, file, std::to_string(id), errors), json_(json) {}

  void Error(std::string_view message) const { record_.Error(message); }

  // Read is called only for a member that is present, so absence is no error and `out` keeps what
  // the caller put there.
  template <class T>
  void Optional(std::string_view field, T& out) const {
    if (record_.Has(field)) record_.Read(field, out);
  }

  // An enumeration written by its member name.
  template <class Enum, class Parse>
  bool Named(std::string_view field, Parse parse, Enum& out) const {
    // False means absent as well as unreadable, and `out` is written only on success. A caller
    // that needs the member has to treat false as an error itself, as the catalogue does for the
    // category.
    if (!record_.Has(field)) return false;
    std::string name;
    if (!record_.Read(field, name)) return false;
    const std::optional<Enum> value = parse(name);
    if (!value) {
      Error("\"" + name + "\" is not a value of " + std::string(field));
      return false;
    }
    out = *value;
    return true;
  }

  void IntList(std::string_view field, std::vector<int>& out) const {
    const nlohmann::json* list = List(field);
    if (!list) return;
    out.clear();
    for (const nlohmann::json& value : *list) {
      // The value is taken as 64 bits before it is narrowed, so 3000000000 is reported rather than
      // wrapped to a negative int. A bad entry is dropped and the list gets shorter, since these
      // lists hold ids whose position carries no meaning here.
      if (!value.is_number_integer() || !std::in_range<int>(value.get<std::int64_t>())) {
        Error("every entry of \"" + std::string(field) + "\" must be a 32-bit integer");
        continue;
      }
      out.push_back(value.get<int>());
    }
  }

  void Effects(std::vector<float>& out) const {
    const nlohmann::json* list = List("effects");
    if (!list) return;
    out.clear();
    for (const nlohmann::json& value : *list) {
      if (!value.is_number()) {
        Error("every entry of \"effects\" must be a number");
        // A zero holds the place of a bad entry. Skipping it would shift every later effect one
        // position down, because effects are told apart by their index.
        out.push_back(0);
        continue;
      }
      out.push_back(value.get<float>());
    }
    // Checked after the loop, so the count includes the zeros put in for bad entries. With 10
    // entries the error says 10 and two zeros are added; with 17 the last two are cut.
    if (out.size() < kRequiredEffects) {
      Error("\"effects\" has " + std::to_string(out.size()) + " entries; at least 12 are required (padded with 0)");
      out.resize(kRequiredEffects, 0.0f);
    } else if (out.size() > kMaximumEffects) {
      Error("\"effects\" has " + std::to_string(out.size()) + " entries; at most 15 are read");
      out.resize(kMaximumEffects);
    }
  }

  void Rules(std::vector<RuleParam>& out) const {
    const nlohmann::json* list = List("rules");
    if (!list) return;
    out.clear();
    for (const nlohmann::json& value : *list) {
      RuleParam param;
      std::string name;
      // Params may be absent, but when present it must be text. Testing the types first keeps the
      // get and value calls below from throwing on a malformed rule.
      const bool readable = value.is_object() && value.contains("RuleName") && value["RuleName"].is_string() &&
                            (!value.contains("Params") || value["Params"].is_string());
      if (!readable) {
        Error("every rule must be an object {\"RuleName\": name, \"Params\": text}; the rule never holds");
        // The default param is kept in the list. Dropping the rule would remove a condition, and
        // the news could then be released more freely than its author wrote.
        out.push_back(std::move(param));
        continue;
      }
      name = value["RuleName"].get<std::string>();
      param.Params = value.value("Params", std::string{});
      const std::optional<RuleName> ruleName = ParseRuleName(name);
      if (!ruleName) {
        Error("rule \"" + name + "\" is not a RuleName; the rule never holds");
        out.push_back(std::move(param));
        continue;
      }
      param.RuleName = *ruleName;
      std::string problem;
      // RuleName and Params must both be set before this call, which reads the text into the
      // param's arguments. The param is stored even on failure, for the same reason as above.
      if (!ParseRuleParam(param, problem)) {
        Error("rule " + name + " \"" + param.Params + "\": " + problem + "; the rule never holds");
      }
      out.push_back(std::move(param));
    }
  }

  // Absent members raise no error, so a misspelled name would otherwise pass unnoticed with its
  // default. A new news field must be added to kNewsFields as well as to ReadNewsFields.
  void UnknownFields() const {
    for (const auto& [member, value] : json_.items()) {
      if (!kNewsFields.contains(member)) Error("unknown field \"" + member + "\"");
    }
  }

 private:
  // Null stands for both an absent member and one that is not an array; only the latter is
  // reported. Callers return before clearing, so the default list survives in both cases.
  const nlohmann::json* List(std::string_view field) const {
    const auto found = json_.find(field);
    if (found == json_.end()) return nullptr;
    if (!found->is_array()) {
      Error("field \"" + std::string(field) + "\" must be an array");
      return nullptr;
    }
    return &*found;
  }

  ContentRecord record_;
  const nlohmann::json& json_;
};

std::optional<NewsItem::NationCompletedFilter> ParseCompletedFilter(std::string_view name) {
  return ParseEnumName<NewsItem::NationCompletedFilter>(kCompletedFilterNames, name);
}

std::optional<NewsItem::NationInfectedFilter> ParseInfectedFilter(std::string_view name) {
  return ParseEnumName<NewsItem::NationInfectedFilter>(kInfectedFilterNames, name);
}

void ReadNewsFields(const NewsRecordReader& reader, NewsItem& item) {
  reader.Optional("isAvailable", item.isAvailable);
  reader.Optional("descTerm", item.descTerm);
  // The flag is set only when the name was read, since the filter's value alone cannot show
  // whether the record asked for one.
  item.useIdeologyFilter = reader.Named("ideologyFilter", ParseIdeologyType, item.ideologyFilter);
  reader.Named("countryRegionFilter", ParseCountryRegionFilter, item.countryRegionFilter);
  reader.Optional("daysAfterEvent", item.daysAfterEvent);
  reader.Optional("eventIdRequired", item.eventIdRequired);
  reader.Optional("minimumFollowersRate", item.minimumFollowersRate);
  reader.Optional("maximumFollowersRate", item.maximumFollowersRate);
  reader.IntList("requiredPerks", item.requiredPerks);
  reader.IntList("exclusionNews", item.exclusionNews);
  reader.Optional("oneRandomNation", item.oneRandomNation);
  // nationItem is optional, so the name is parsed into a local first. The US value is a mere
  // initializer and reaches the item only if Named overwrote it and returned true.
  NationId nation = NationId::US;
  if (reader.Named("nationItem", ParseNationId, nation)) item.nationItem = nation;
  reader.Named("nationCompletedFilter", ParseCompletedFilter, item.nationCompletedFilter);
  reader.Optional("completedNationsRequired", item.completedNationsRequired);
  reader.Named("nationInfectedFilter", ParseInfectedFilter, item.nationInfectedFilter);
  reader.Optional("globalEffect", item.globalEffect);
  reader.Effects(item.effects);
  reader.Optional("forcedCompletedNation", item.forcedCompletedNation);
  reader.Optional("clearInfectedNation", item.clearInfectedNation);
  reader.Optional("convertToRich", item.convertToRich);
  reader.Optional("coastalNationsOnly", item.coastalNationsOnly);
  reader.Optional("specialRules", item.specialRules);
  reader.Optional("isPermanent", item.isPermanent);
  reader.Rules(item.rules);
  reader.Optional("removeAfterRelease", item.removeAfterRelease);
  reader.UnknownFields();

  // These checks combine several members, so they run after all of them are read. They only
  // report; the item stays in the catalogue.
  if (item.nationInfectedFilter != NewsItem::NationInfectedFilter::None && !item.nationItem) {
    reader.Error("nationInfectedFilter needs a nationItem");
  }
  const bool needsNation =
      std::find(kNationSpecialRules.begin(), kNationSpecialRules.end(), item.id) != kNationSpecialRules.end();
  if (item.specialRules && needsNation && !item.nationItem) reader.Error("this special rule needs a nationItem");
}

void LoadCategories(const std::string& contentDir, const std::string& file, NewsContent& content,
                    ContentErrors& errors) {
  content.categories.clear();
  // Every category gets an entry before the file is opened. Items index this deque by enumerator
  // value, so even an unreadable category file leaves them something valid to point at.
  for (int value = 0; value < NewsCategory::kCount; ++value) {
    content.categories.push_back(
        NewsCategory{.category = static_cast<NewsCategory::Category>(value), .name = {}, .panelSprite = {}, .icon = 0});
  }
  const std::string shown = std::string(kNewsFolder) + file;
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, shown), shown, errors);
  if (json.is_discarded()) return;
  if (!json.is_array()) {
    errors.Add(shown, "-", "must be an array of categories");
    return;
  }
  std::vector<bool> seen(NewsCategory::kCount, false);
  for (std::size_t i = 0; i < json.size(); ++i) {
    // Until the category name is known, errors carry the position, such as "#3"; afterwards a
    // second record labels them by name.
    ContentRecord record(json[i], shown, "#" + std::to_string(i), errors);
    std::string name;
    if (!record.Read("category", name)) continue;
    const auto category = ParseNewsCategory(name);
    if (!category) {
      record.Error("\"" + name + "\" is not a news category");
      continue;
    }
    const auto index = static_cast<std::size_t>(*category);
    ContentRecord named(json[i], shown, name, errors);
    // A duplicate is reported but still read, so its fields overwrite those of the earlier record.
    if (seen[index]) named.Error("appears twice");
    seen[index] = true;
    NewsCategory& entry = content.categories[index];
    named.Read("name", entry.name);
    named.ReadColor("panelSprite", entry.panelSprite);
    named.ReadGlyph("icon", entry.icon);
    if (named.Has("important")) named.Read("important", entry.important);
  }
  // Reached only when the file held an array; an unreadable file is not followed by eleven more
  // errors.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i]) errors.Add(shown, NewsCategoryName(static_cast<NewsCategory::Category>(i)), "is missing");
  }
}

void LoadCatalogueFile(const std::string& contentDir, const std::string& file, NewsContent& content,
                       ContentErrors& errors) {
  const std::string shown = std::string(kNewsFolder) + file;
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, shown), shown, errors);
  if (json.is_discarded()) return;
  if (!json.is_array()) {
    errors.Add(shown, "-", "must be an array of news");
    return;
  }
  for (std::size_t i = 0; i < json.size(); ++i) {
    ContentRecord record(json[i], shown, "#" + std::to_string(i), errors);
    if (!json[i].is_object()) {
      record.Error("must be an object");
      continue;
    }
    NewsItem item;
    if (!record.Read("id", item.id)) continue;
    NewsRecordReader reader(json[i], shown, item.id, errors);
    // The content accumulates over all catalogue files, so this also finds an id used in an
    // earlier file. The first record wins.
    if (content.Find(item.id)) {
      reader.Error("the id is used twice; this record is left out");
      continue;
    }
    NewsCategory::Category category = NewsCategory::Category::Unknown;
    // A misspelled name gives two errors: Named reports the value, and this one says that the
    // record is dropped.
    if (!reader.Named("category", ParseNewsCategory, category)) {
      reader.Error("a news needs a known \"category\"; this record is left out");
      continue;
    }
    item.category = &content.categories[static_cast<std::size_t>(category)];
    // Set before the fields are read, so a descTerm in the record replaces it. Without one, id 295
    // gets "News/News_295".
    item.descTerm = "News/News_" + std::to_string(item.id);
    ReadNewsFields(reader, item);
    // Both lists grow together, and only here, which keeps itemFiles[i] the file of items[i].
    // Records rejected above must not touch either.
    content.items.push_back(std::move(item));
    content.itemFiles.push_back(shown);
  }
}

// Checks only the form of the ids. Whether a record has them is tested by AttachNewsContent and by
// CheckNewsReferences.
void ReadRoleList(const nlohmann::json& index, std::string_view field, std::vector<int>& out, ContentErrors& errors) {
  const std::string shown(kNewsIndexFile);
  const auto found = index.find(field);
  out.clear();
  if (found == index.end() || !found->is_array()) {
    errors.Add(shown, field, "must be an array of news ids");
    return;
  }
  for (const nlohmann::json& id : *found) {
    if (!id.is_number_integer() || !std::in_range<int>(id.get<std::int64_t>())) {
      errors.Add(shown, field, "every entry must be a news id");
      continue;
    }
    out.push_back(id.get<int>());
  }
}

}  // namespace

// A linear search in authored order. The pointer goes into the deque, so appending further items
// leaves it valid.
NewsItem* NewsContent::Find(int id) {
  const auto found = std::find_if(items.begin(), items.end(), [id](const NewsItem& item) { return item.id == id; });
  return found == items.end() ? nullptr : &*found;
}

// The other overload only searches, so casting const away changes nothing in the content.
const NewsItem* NewsContent::Find(int id) const { return const_cast<NewsContent*>(this)->Find(id); }

NewsContent LoadNewsContent(const std::string& contentDir, ContentErrors& errors) {
  NewsContent content;
  const std::string indexFile(kNewsIndexFile);
  const nlohmann::json index = ReadContentFile(ResolveContentPath(contentDir, indexFile), indexFile, errors);
  // The content returned here has no categories at all, so callers must consult `errors` before
  // using it.
  if (index.is_discarded()) return content;
  if (!index.is_object()) {
    errors.Add(indexFile, "-", "must be an object naming the categories, the catalogue files and the roles");
    return content;
  }
  ContentRecord record(index, indexFile, "-", errors);
  std::string categoriesFile;
  // The result is not tested, because LoadCategories must run in any case to create the entries
  // that the catalogue indexes.
  record.Read("categories", categoriesFile);
  LoadCategories(contentDir, categoriesFile, content, errors);

  const auto catalogue = index.find("catalogue");
  if (catalogue == index.end() || !catalogue->is_array()) {
    errors.Add(indexFile, "catalogue", "must be an array of file names");
  } else {
    for (const nlohmann::json& file : *catalogue) {
      if (!file.is_string()) {
        errors.Add(indexFile, "catalogue", "every entry must be a file name");
        continue;
      }
      LoadCatalogueFile(contentDir, file.get<std::string>(), content, errors);
    }
  }

  ReadRoleList(index, "reactionNewsItems", content.reactionNewsItems, errors);
  ReadRoleList(index, "reactionNewsItemsPacifizm", content.reactionNewsItemsPacifizm, errors);
  ReadRoleList(index, "appealReactionNews", content.appealReactionNews, errors);
  record.Read("propagandaReactionNews", content.propagandaReactionNews);
  return content;
}

// Clears the level's lists before filling them, so attaching again replaces the earlier catalogue.
// The level shares the records with the content and gets no copies.
void AttachNewsContent(NewsContent& content, LevelManager& level) {
  auto lookUp = [&content](int id, std::string_view role) {
    NewsItem* item = content.Find(id);
    if (!item) LogError("News: the " + std::string(role) + " " + std::to_string(id) + " is not in the catalogue");
    return item;
  };
  auto lookUpAll = [&lookUp](const std::vector<int>& ids, std::string_view role, std::vector<NewsItem*>& out) {
    out.clear();
    for (const int id : ids) {
      // A missing id leaves no gap: if the third of five is unknown, the fourth moves to index 2.
      // CheckRole reports such an id from the content.
      if (NewsItem* item = lookUp(id, role)) out.push_back(item);
    }
  };
  level.newsItems.clear();
  for (NewsItem& item : content.items) level.newsItems.push_back(&item);
  lookUpAll(content.reactionNewsItems, "reaction warning", level.reactionNewsItems);
  lookUpAll(content.reactionNewsItemsPacifizm, "Pacifism reaction warning", level.reactionNewsItemsPacifizm);
  lookUpAll(content.appealReactionNews, "appeal threshold news", level.appealReactionNews);
  // Unlike the lists, a single role has nothing to leave out, so an unknown id leaves this pointer
  // null.
  level.propagandaReactionNews = lookUp(content.propagandaReactionNews, "propaganda threshold news");
}

}  // namespace manifesto
