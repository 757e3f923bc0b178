// Reading content/perks/: the categories, the branch of each classic ideology and the shared tree.
#include "perks/perk_content.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "game/content_errors.h"
#include "game/content_reader.h"
#include "game/ideology_rules.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

using nlohmann::json;

// The ideologies with a branch of their own, in the order their files are read.
constexpr std::array<IdeologyType, 5> kBranchIdeologies = {IdeologyType::Ecologism, IdeologyType::Communism,
                                                            IdeologyType::Imperialism, IdeologyType::Anarchy,
                                                            IdeologyType::Libertarianism};

// The field names ReadPerk accepts; another name is reported, though the perk is still read. A new
// field must be listed here as well as read there, spelled exactly as the content files spell it.
constexpr std::array<std::string_view, 20> kPerkFields = {
    "id",
    "icon",
    "price",
    "category",
    "effect",
    "contryWealthFilter",
    "countryRegionFilter",
    "addRandomValue",
    "randMin",
    "randMax",
    "enableAppealDecreaseMode",
    "enableCommunityDecreaseMode",
    "enableIncomeDecreaseMode",
    "firstNationCompletedIsRequired",
    "requiredFollowers",
    "requiredPerkByIdeology",
    "requiredPerks",
    "exclusionPerks",
    "specialCategory",
    "onPurchasedText",
};

// Paired by index with the array of colour pointers in ReadCategories, so both must keep the same
// order.
constexpr std::array<std::string_view, 7> kColorFields = {
    "accessibleColor",       "inaccessibleColor",    "purchsedColor", "accessibleIconColor",
    "inaccessibleIconColor", "purchsedIconColor", "glowColor",
};

std::string PerkRecordId(int id) { return "perk " + std::to_string(id); }

// An absent field leaves the value at the record's default, without a call to Read.
template <class Value>
void ReadOptional(const ContentRecord& record, std::string_view field, Value& out) {
  if (record.Has(field)) record.Read(field, out);
}

// An unknown name is reported and the default stays, so a misspelt filter or special category does
// not cost the whole perk.
template <class Enum, class Parse>
void ReadOptionalEnum(const ContentRecord& record, std::string_view field, Parse parse, Enum& out) {
  std::string name;
  if (!record.Has(field) || !record.Read(field, name)) return;
  if (const std::optional<Enum> value = parse(name)) {
    out = *value;
  } else {
    record.Error("unknown " + std::string(field) + " \"" + name + "\"");
  }
}

// Takes JSON integers that fit an int: 2.0 is refused as a floating-point number, and 3000000000
// as too large for a 32-bit int. The range is checked before callers convert with get<int>.
bool IsInt(const json& value) { return value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>()); }

// A list of perk ids; entries that are not ids above 0 are reported and left out.
void ReadIds(const ContentRecord& record, std::string_view field, std::vector<int>& out) {
  if (!record.Has(field)) return;
  const json& value = record.Json()[field];
  if (!value.is_array()) {
    record.Error("field \"" + std::string(field) + "\" must be an array of perk ids");
    return;
  }
  // A bad entry costs only itself: the list 1001, 0, "x", 1002 yields 1001 and 1002 and two
  // errors.
  for (const json& entry : value) {
    if (IsInt(entry) && entry.get<int>() > 0) {
      out.push_back(entry.get<int>());
    } else {
      record.Error("field \"" + std::string(field) + "\" holds " + entry.dump() + ", which is not a perk id");
    }
  }
}

// An object from ideology names to perk ids, kept as one id per IdeologyType.
void ReadIdsByIdeology(const ContentRecord& record, std::vector<int>& out) {
  constexpr std::string_view kField = "requiredPerkByIdeology";
  if (!record.Has(kField)) return;
  const json& value = record.Json()[kField];
  if (!value.is_object()) {
    record.Error("field \"requiredPerkByIdeology\" must map ideology names to perk ids");
    return;
  }
  // Filled only once the field is known to be an object, so the vector is either empty or holds
  // one place per ideology. 0 means no perk is named for that ideology, which is unambiguous
  // because valid ids are above 0.
  out.assign(kIdeologyCount, 0);
  for (const auto& [name, id] : value.items()) {
    const std::optional<IdeologyType> ideology = ParseIdeologyType(name);
    // The parsed value is turned back into its name and compared, so only the exact spelling
    // counts even if the parser takes others.
    if (!ideology || IdeologyTypeName(*ideology) != name) {
      record.Error("requiredPerkByIdeology names the unknown ideology \"" + name + "\"");
    } else if (!IsInt(id) || id.get<int>() <= 0) {
      record.Error("requiredPerkByIdeology of " + name + " must be a perk id");
    } else {
      out[static_cast<std::size_t>(*ideology)] = id.get<int>();
    }
  }
}

// A missing or wrongly typed field leaves the vector as it was, whereas a list of the wrong length
// is reported and still used after being resized.
void ReadEffect(const ContentRecord& record, std::vector<float>& out) {
  if (!record.Has("effect")) {
    record.Error("missing field \"effect\"");
    return;
  }
  const json& value = record.Json()["effect"];
  if (!value.is_array()) {
    record.Error("field \"effect\" must be an array of numbers");
    return;
  }
  std::vector<float> effect;
  for (std::size_t i = 0; i < value.size(); ++i) {
    float number = 0;
    if (!ContentNumber(value[i], number)) record.Error("effect entry " + std::to_string(i) + " must be a number within 1e10");
    // Added even after an error, so later entries keep their index: a list of 1, "x", 3 still has
    // 3 at index 2. An entry's position is its meaning, so closing the gap would change the
    // effects after it.
    effect.push_back(number);
  }
  if (effect.size() < kRequiredEffects || effect.size() > kMaximumEffects) {
    record.Error("has " + std::to_string(effect.size()) + " effect entries; an effect has 12 to 15");
    // Brings the length into the permitted range: 10 entries are padded with zeros to 12, and 17
    // are cut to 15.
    effect.resize(std::clamp(effect.size(), kRequiredEffects, kMaximumEffects), 0.0f);
  }
  out = std::move(effect);
}

// A perk cited by id in a tree: resolved once every file has been read.
struct PendingReference {
  PerkTreePart* part;
  // An index rather than a pointer to the cell, because the part's cells are still being appended
  // to while references are collected and could move.
  std::size_t cell;
  IdeologyType ideology;
  int id;
};

// Fills a PerkContent in a fixed order: the categories first, since each perk points at one; then
// the branches and the shared tree, which define perks and collect references to others; and the
// references last, once all perks are known. Errors are added to the shared list and reading goes
// on, so that one load reports as many of them as it can.
class PerkReader {
 public:
  PerkReader(const std::string& contentDir, PerkContent& content, ContentErrors& errors)
      : contentDir_(contentDir), content_(content), errors_(errors) {}

  void ReadCategories();
  void ReadBranch(IdeologyType ideology);
  void ReadShared();
  void ResolveReferences();

 private:
  json ReadFile(std::string_view file) {
    return ReadContentFile(ResolveContentPath(contentDir_, std::string(file)), file, errors_);
  }
  void ReadPart(const json& entries, PerkTreePart& part, IdeologyType ideology);
  void ReadCell(const json& entry, PerkTreePart& part, PerkTreeCell& cell, const std::string& recordId);
  // Places a definition or a reference in the cell for `ideology`.
  void PlacePerk(const json& value, PerkTreePart& part, std::size_t cell, IdeologyType ideology,
                 const std::string& recordId);
  // Returns the new record's address inside content_.perks, or null when the perk has no usable id
  // or its id is taken. Cells keep this address while more perks are appended, so that container
  // must not move its elements as it grows.
  PerkItem* ReadPerk(const json& value, std::string_view file, const std::string& recordId);

  // Held by reference, like the content and the errors, so all three must outlive the reader.
  const std::string& contentDir_;
  PerkContent& content_;
  ContentErrors& errors_;
  std::vector<PendingReference> references_;
};

void PerkReader::ReadCategories() {
  // The table gets its full size and numbering before the file is opened, so ReadPerk can index it
  // whatever happens below. It must not be resized afterwards, because perks hold pointers into
  // it.
  content_.categories.resize(kPerkCategoryCount);
  for (std::size_t i = 0; i < content_.categories.size(); ++i) {
    content_.categories[i].category = static_cast<PerkCategory::Category>(i);
  }
  const json document = ReadFile(kPerkCategoriesFile);
  if (document.is_discarded()) return;
  if (!document.is_array()) {
    errors_.Add(kPerkCategoriesFile, "-", "must be an array of categories");
    return;
  }
  std::array<bool, kPerkCategoryCount> seen{};
  for (std::size_t i = 0; i < document.size(); ++i) {
    ContentRecord record(document[i], kPerkCategoriesFile, "#" + std::to_string(i), errors_);
    std::string name;
    if (!document[i].is_object() || !record.Read("category", name)) continue;
    const std::optional<PerkCategory::Category> category = ParsePerkCategory(name);
    if (!category) {
      record.Error("unknown category \"" + name + "\"");
      continue;
    }
    const auto index = static_cast<std::size_t>(*category);
    // The first record could name the entry only by its position; from here on errors cite the
    // category's name.
    ContentRecord named(document[i], kPerkCategoriesFile, name, errors_);
    // A repeat is reported, but its colours are still read into the same category as the first
    // entry's.
    if (seen[index]) named.Error("appears twice");
    seen[index] = true;
    PerkCategory& target = content_.categories[index];
    std::array<Color*, kColorFields.size()> colors = {
        &target.accessibleColor,       &target.inaccessibleColor, &target.purchsedColor, &target.accessibleIconColor,
        &target.inaccessibleIconColor, &target.purchsedIconColor, &target.glowColor};
    for (std::size_t field = 0; field < kColorFields.size(); ++field) named.ReadColor(kColorFields[field], *colors[field]);
  }
  // Also catches a category whose only entry had an unknown name, since such an entry never marks
  // anything as seen.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i]) {
      errors_.Add(kPerkCategoriesFile, PerkCategoryName(static_cast<PerkCategory::Category>(i)),
                  "is missing; its slots are drawn in white");
    }
  }
}

PerkItem* PerkReader::ReadPerk(const json& value, std::string_view file, const std::string& recordId) {
  // Errors cite the position in the tree until the id is read; the second record then cites the
  // perk's id.
  ContentRecord anonymous(value, file, recordId, errors_);
  int id = 0;
  if (!anonymous.Read("id", id)) return nullptr;
  ContentRecord record(value, file, PerkRecordId(id), errors_);
  if (id <= 0) {
    record.Error("needs an id above 0");
    return nullptr;
  }
  // The first definition in reading order wins, and the files are read in the order of
  // kBranchIdeologies with the shared tree last. The cell of the rejected definition stays empty.
  if (const AuthoredPerk* existing = content_.FindAuthored(id)) {
    record.Error("is defined twice (first in " + existing->file + "); the second one is left out");
    return nullptr;
  }
  for (const auto& [field, unused] : value.items()) {
    if (std::ranges::find(kPerkFields, field) == kPerkFields.end()) record.Error("unknown field \"" + field + "\"");
  }

  // The perk is added before its other fields are read: from here on an error costs only the field
  // concerned, and the perk stays in the content and in its cell.
  AuthoredPerk& authored = content_.perks.emplace_back();
  authored.file = std::string(file);
  PerkItem& perk = authored.item;
  perk.id = id;
  record.ReadGlyph("icon", perk.icon);
  if (record.Read("price", perk.price) && perk.price < 0) {
    record.Error("has a negative price; it costs 0");
    perk.price = 0;
  }
  // A perk always has a category, so that its slot has colours.
  perk.category = &content_.categories[0];
  std::string categoryName;
  if (record.Read("category", categoryName)) {
    if (const auto category = ParsePerkCategory(categoryName)) {
      perk.category = &content_.categories[static_cast<std::size_t>(*category)];
    } else {
      // The perk then keeps category 0, assigned above.
      record.Error("unknown category \"" + categoryName + "\"");
    }
  }
  ReadEffect(record, perk.effect);
  ReadOptionalEnum(record, "contryWealthFilter", ParseCountryWealthFilter, perk.contryWealthFilter);
  ReadOptionalEnum(record, "countryRegionFilter", ParseCountryRegionFilter, perk.countryRegionFilter);
  ReadOptional(record, "addRandomValue", perk.addRandomValue);
  ReadOptional(record, "randMin", perk.randMin);
  ReadOptional(record, "randMax", perk.randMax);
  if (perk.randMin > perk.randMax) record.Error("has randMin above randMax");
  ReadOptional(record, "enableAppealDecreaseMode", perk.enableAppealDecreaseMode);
  ReadOptional(record, "enableCommunityDecreaseMode", perk.enableCommunityDecreaseMode);
  ReadOptional(record, "enableIncomeDecreaseMode", perk.enableIncomeDecreaseMode);
  ReadOptional(record, "firstNationCompletedIsRequired", perk.firstNationCompletedIsRequired);
  if (record.Has("requiredFollowers") && record.Read("requiredFollowers", perk.requiredFollowers) &&
      perk.requiredFollowers < 0) {
    record.Error("has a negative requiredFollowers; it needs none");
    perk.requiredFollowers = 0;
  }
  // The ids in this field and the two lists below stay plain numbers and are not looked up here,
  // since the perks they cite may come from a file read later. ResolveReferences deals only with
  // perks placed in cells.
  ReadIdsByIdeology(record, perk.requiredPerkByIdeology);
  ReadIds(record, "requiredPerks", perk.requiredPerks);
  ReadIds(record, "exclusionPerks", perk.exclusionPerks);
  ReadOptionalEnum(record, "specialCategory", ParseSpecialCategory, perk.specialCategory);
  ReadOptional(record, "onPurchasedText", perk.onPurchasedText);
  return &perk;
}

// The cell has already been added by the caller, so a bad position is reported but the cell stays
// in the tree at its default position and still receives its perk.
void PerkReader::ReadCell(const json& entry, PerkTreePart& part, PerkTreeCell& cell, const std::string& recordId) {
  const auto found = entry.find("cell");
  if (found != entry.end() && found->is_array() && found->size() == 2 && IsInt((*found)[0]) && IsInt((*found)[1]) &&
      (*found)[0].get<int>() >= 0 && (*found)[1].get<int>() >= 0) {
    cell.column = (*found)[0].get<int>();
    cell.row = (*found)[1].get<int>();
    return;
  }
  errors_.Add(part.file, recordId, "needs \"cell\": [column, row] with both at least 0");
}

void PerkReader::PlacePerk(const json& value, PerkTreePart& part, std::size_t cell, IdeologyType ideology,
                           const std::string& recordId) {
  // This reference stays valid through ReadPerk, which appends to the perks and never to the
  // part's cells.
  PerkItem*& slot = part.cells[cell].perkData[static_cast<std::size_t>(ideology)];
  if (IsInt(value)) {
    // Put off even when the perk has already been read, so that files may cite each other in any
    // order. An id of 0 or below is also accepted here and is reported by ResolveReferences, as no
    // perk can have it.
    references_.push_back({&part, cell, ideology, value.get<int>()});
  } else if (value.is_object()) {
    slot = ReadPerk(value, part.file, recordId);
  } else {
    errors_.Add(part.file, recordId, "\"perk\" must be a perk record or the id of one defined elsewhere");
  }
}

void PerkReader::ReadPart(const json& entries, PerkTreePart& part, IdeologyType ideology) {
  if (!entries.is_array()) {
    errors_.Add(part.file, part.name, "must be an array of cells");
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string recordId = part.name + " #" + std::to_string(i);
    const json& entry = entries[i];
    if (!entry.is_object() || !entry.contains("perk")) {
      errors_.Add(part.file, recordId, "must be an object with \"cell\" and \"perk\"");
      continue;
    }
    ReadCell(entry, part, part.cells.emplace_back(), recordId);
    // The last cell, not cell i: a skipped entry adds none, so if entry 1 is malformed, entry 2
    // lands in cell 1.
    PlacePerk(entry["perk"], part, part.cells.size() - 1, ideology, recordId);
  }
}

void PerkReader::ReadBranch(IdeologyType ideology) {
  // Added before its file is read, so PartsOf finds the branch, with empty parts, even when the
  // file is unusable.
  PerkBranch& branch = content_.branches.emplace_back();
  branch.ideology = ideology;
  const std::string file(RulesOf(ideology).perkBranchFile);
  branch.main = {file, "main", {}};
  branch.additional = {file, "additional", {}};
  branch.war = {file, "war", {}};
  const json document = ReadFile(file);
  if (document.is_discarded()) return;
  if (!document.is_object()) {
    errors_.Add(file, "-", "must be an object with the ideology and its parts");
    return;
  }
  const std::string_view name = IdeologyTypeName(ideology);
  if (!document.contains("ideology") || document["ideology"] != name) {
    // Only reported: the parts are still read, as those of the ideology that was asked for.
    errors_.Add(file, "ideology", "must be \"" + std::string(name) + "\"");
  }
  const bool hasWar = RulesOf(ideology).warOperations;
  for (PerkTreePart* part : {&branch.main, &branch.additional, &branch.war}) {
    // Main and additional are needed in every branch, the war part only where the rules allow war
    // operations. Elsewhere it stays an empty part, so PartsOf can return all three without
    // checking.
    const bool wanted = part != &branch.war || hasWar;
    if (!document.contains(part->name)) {
      if (wanted) errors_.Add(file, part->name, "is missing");
    } else if (!wanted) {
      errors_.Add(file, part->name, "is only for Imperialism; it is left out");
    } else {
      ReadPart(document[part->name], *part, ideology);
    }
  }
  for (const auto& [key, unused] : document.items()) {
    // "war" passes here for every ideology, because the loop above has already reported it where
    // it does not belong.
    if (key != "ideology" && key != "main" && key != "additional" && key != "war") {
      errors_.Add(file, key, "is not a part of a branch");
    }
  }
}

// Unlike a branch entry, which holds one perk, a node holds a perk for each of several ideologies
// in a single cell, each at its ideology's index in perkData.
void PerkReader::ReadShared() {
  PerkTreePart& part = content_.shared;
  // Assigned in place, so the address that references take of this part is that of the content's
  // own member.
  part = {std::string(kSharedPerkTreeFile), "nodes", {}};
  const json document = ReadFile(kSharedPerkTreeFile);
  if (document.is_discarded()) return;
  if (!document.is_object() || !document.contains("nodes") || !document["nodes"].is_array()) {
    errors_.Add(part.file, "-", "must be an object with the array \"nodes\"");
    return;
  }
  const json& nodes = document["nodes"];
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::string recordId = "node #" + std::to_string(i);
    const json& node = nodes[i];
    if (!node.is_object() || !node.contains("perks") || !node["perks"].is_object()) {
      errors_.Add(part.file, recordId, "must be an object with \"cell\" and \"perks\" by ideology");
      continue;
    }
    ReadCell(node, part, part.cells.emplace_back(), recordId);
    for (const auto& [name, value] : node["perks"].items()) {
      const std::optional<IdeologyType> ideology = ParseIdeologyType(name);
      // Ideologies with a branch of their own are refused, because PartsOf never gives them the
      // shared tree and a perk placed here for them would not be found.
      if (!ideology || IdeologyTypeName(*ideology) != name || RulesOf(*ideology).ownPerkBranch) {
        errors_.Add(part.file, recordId, "\"" + name + "\" is not an ideology of the shared tree");
        continue;
      }
      PlacePerk(value, part, part.cells.size() - 1, *ideology, recordId + " " + name);
    }
  }
}

// Must run after every file has been read. A reference that cannot be resolved leaves its cell
// without a perk for that ideology.
void PerkReader::ResolveReferences() {
  for (const PendingReference& reference : references_) {
    PerkItem* perk = content_.Find(reference.id);
    if (!perk) {
      errors_.Add(reference.part->file, PerkRecordId(reference.id), "is placed in the tree but defined nowhere");
      continue;
    }
    // Cells citing the same id share one record, so a change to that perk shows in all of them.
    reference.part->cells[reference.cell].perkData[static_cast<std::size_t>(reference.ideology)] = perk;
  }
}

}  // namespace

// The first match is the only one, since ReadPerk refuses a second definition of an id. The
// pointer is good until the content is loaded again or destroyed.
PerkItem* PerkContent::Find(int id) {
  for (AuthoredPerk& perk : perks) {
    if (perk.item.id == id) return &perk.item;
  }
  return nullptr;
}

// Gives the defining file along with the perk, which ReadPerk cites when an id turns up twice.
const AuthoredPerk* PerkContent::FindAuthored(int id) const {
  for (const AuthoredPerk& perk : perks) {
    if (perk.item.id == id) return &perk;
  }
  return nullptr;
}

// The pointers lead into this object. The list is empty when an ideology should have its own
// branch but none has been loaded.
std::vector<const PerkTreePart*> PerkContent::PartsOf(IdeologyType ideology) const {
  if (!RulesOf(ideology).ownPerkBranch) return {&shared};
  for (const PerkBranch& branch : branches) {
    if (branch.ideology == ideology) return {&branch.main, &branch.additional, &branch.war};
  }
  return {};
}

void LoadPerks(const std::string& contentDir, PerkContent& content, ContentErrors& errors) {
  // Drops an earlier load completely, so pointers to its perks, categories and parts must no
  // longer be used. The perks and cells filled below point into this very object; a copy of it
  // would still point at the original.
  content = PerkContent{};
  PerkReader reader(contentDir, content, errors);
  reader.ReadCategories();
  // The parts are referred to by address until the references are resolved.
  content.branches.reserve(kBranchIdeologies.size());
  for (IdeologyType ideology : kBranchIdeologies) reader.ReadBranch(ideology);
  reader.ReadShared();
  reader.ResolveReferences();
}

}  // namespace manifesto
