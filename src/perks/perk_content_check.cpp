// The perk part of the content check.
#include "perks/perk_content_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "game/content_errors.h"
#include "perks/named_perks.h"
#include "perks/perk_content.h"
#include "perks/perk_slot.h"
#include "perks/perk_terms.h"

namespace manifesto {

namespace {

// Checks the loaded perk content as a whole and adds each problem found to a shared error list,
// never stopping at the first. CheckPerkContent first looks for clashing cells in every tree part,
// then builds one id-indexed tree per ideology and checks its references, cycles and size. The
// finished trees are kept in ideology order, because the later checks on perks named by the game
// and on single records look perks up in them. Two separate functions walk the same content to
// collect localization terms and to print counts.
std::string PerkRecordId(int id) { return "perk " + std::to_string(id); }

std::string Listed(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text;
}

// The perks of one ideology's tree, by id, with the part each sits in.
class IdeologyTree {
 public:
  // Walks the ideology's parts in the order PartsOf gives them. The trees keep pointers into the
  // content, so it must outlive them and stay unchanged.
  IdeologyTree(const PerkContent& content, IdeologyType ideology, ContentErrors& errors)
      : content_(content), ideology_(ideology), errors_(errors) {
    for (const PerkTreePart* part : content.PartsOf(ideology)) {
      for (const PerkTreeCell& cell : part->cells) {
        // A cell may hold a perk for some ideologies and null for others; null means this tree has
        // no node there.
        const PerkItem* perk = cell.perkData[static_cast<std::size_t>(ideology)];
        if (!perk) continue;
        // emplace leaves an existing entry alone, so a repeated id keeps its first perk and part,
        // and every later check sees only those.
        if (!perks_.emplace(perk->id, std::pair{perk, part}).second) {
          Error(*perk, "is placed twice in the " + Name() + " tree; only the first place counts");
        }
      }
    }
  }

  bool Contains(int id) const { return perks_.contains(id); }
  const PerkTreePart* PartOf(int id) const {
    const auto found = perks_.find(id);
    return found == perks_.end() ? nullptr : found->second.second;
  }

  void CheckReferences() const {
    for (const auto& [id, entry] : perks_) {
      const PerkItem& perk = *entry.first;
      for (int required : perk.requiredPerks) CheckNamed(perk, required, "requires");
      if (const int required = IdeologyRequirement(perk)) CheckNamed(perk, required, "requires under " + Name());
      for (int excluding : perk.exclusionPerks) {
        CheckNamed(perk, excluding, "is excluded by");
        const auto other = perks_.find(excluding);
        // A missing or self-naming id has been reported by CheckNamed just above, and there is no
        // other perk whose list could be compared.
        if (other == perks_.end() || excluding == id) continue;
        const std::vector<int>& back = other->second.first->exclusionPerks;
        // Each side is checked from its own entry, so a one-way pair gives one error, on the perk
        // that does the listing: if 5 lists 9 but 9 does not list 5, perk 5 is reported.
        if (std::ranges::find(back, id) == back.end()) {
          Error(perk, "is excluded by perk " + std::to_string(excluding) +
                          ", which does not list it back: the exclusion would lift itself in the next frame");
        }
      }
    }
  }

  // A perk that waits on itself, directly or through others, can never be bought.
  void CheckCycles() const {
    std::map<int, int> marks;  // 1 while being visited, 2 when done
    // Every perk serves as a starting point, since no single root need reach them all; the shared
    // marks keep finished perks from being expanded again.
    for (const auto& [id, entry] : perks_) {
      std::vector<int> path;
      Visit(id, marks, path);
    }
  }

  void CheckCount(int minimum) const {
    if (static_cast<int>(perks_.size()) >= minimum) return;
    // The count spans all parts, but an error needs one file, so the first part's is named.
    const std::vector<const PerkTreePart*> parts = content_.PartsOf(ideology_);
    errors_.Add(parts.empty() ? "perks" : parts.front()->file, Name(),
                "has " + std::to_string(perks_.size()) + " perks; a tree needs at least " + std::to_string(minimum));
  }

  std::string Name() const { return std::string(IdeologyTypeName(ideology_)); }

 private:
  // Returns 0 for no requirement, also when the list is too short or names the perk itself. An own
  // id here is therefore neither a self-reference nor a cycle, unlike one in requiredPerks.
  int IdeologyRequirement(const PerkItem& perk) const {
    const auto index = static_cast<std::size_t>(ideology_);
    if (index >= perk.requiredPerkByIdeology.size()) return 0;
    const int id = perk.requiredPerkByIdeology[index];
    return id == perk.id ? 0 : id;
  }

  void CheckNamed(const PerkItem& perk, int id, const std::string& relation) const {
    if (id == perk.id) {
      Error(perk, relation + " itself");
    } else if (!Contains(id)) {
      Error(perk, relation + " perk " + std::to_string(id) + ", which is not in the " + Name() + " tree");
    }
  }

  // Depth-first walk along requirements, where path holds the perks from the start down to the
  // current one. If 3 requires 7, 7 requires 9 and 9 requires 7, the path is 3, 7, 9 when 7 comes
  // up again; the error is put on perk 7 and lists "7, 9", leaving out 3, which only leads into
  // the circle.
  void Visit(int id, std::map<int, int>& marks, std::vector<int>& path) const {
    const auto found = perks_.find(id);
    // Ids outside the tree end the walk quietly, because CheckReferences reports them.
    if (found == perks_.end() || marks[id] == 2) return;
    if (marks[id] == 1) {
      // A perk marked 1 is still on the path, so the search always finds it.
      const auto start = std::ranges::find(path, id);
      std::vector<int> cycle(start, path.end());
      Error(*perks_.at(id).first, "waits on itself in the " + Name() + " tree through " + Listed(cycle));
      return;
    }
    marks[id] = 1;
    path.push_back(id);
    const PerkItem& perk = *found->second.first;
    for (int required : perk.requiredPerks) Visit(required, marks, path);
    if (const int required = IdeologyRequirement(perk)) Visit(required, marks, path);
    // The pop must match the push above, or finished perks would show up in cycles reported later.
    path.pop_back();
    marks[id] = 2;
  }

  void Error(const PerkItem& perk, const std::string& message) const {
    const AuthoredPerk* authored = content_.FindAuthored(perk.id);
    errors_.Add(authored ? authored->file : "perks", PerkRecordId(perk.id), message);
  }

  const PerkContent& content_;
  IdeologyType ideology_;
  ContentErrors& errors_;
  // Ordered by id, so the errors of one tree come out in ascending perk order.
  std::map<int, std::pair<const PerkItem*, const PerkTreePart*>> perks_;
};

// Only one part is shown at a time, so places must differ within a part.
void CheckLayout(const PerkTreePart& part, ContentErrors& errors) {
  std::map<std::pair<int, int>, std::size_t> taken;
  for (std::size_t i = 0; i < part.cells.size(); ++i) {
    const PerkTreeCell& cell = part.cells[i];
    // When the place is taken, `at` points to the earlier entry, so a third cell on the same place
    // is also reported against the first.
    const auto [at, inserted] = taken.emplace(std::pair{cell.column, cell.row}, i);
    if (inserted) continue;
    // Names a cell by its first perk under any ideology, or by part name and index, such as "main
    // #3", when it holds none.
    const auto describe = [&](const PerkTreeCell& described, std::size_t index) {
      for (const PerkItem* perk : described.perkData) {
        if (perk) return PerkRecordId(perk->id);
      }
      return part.name + " #" + std::to_string(index);
    };
    errors.Add(part.file, describe(cell, i),
               "sits in cell [" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + "] of " + part.name +
                   ", already taken by " + describe(part.cells[at->second], at->second));
  }
}

// The perks the game looks up by id, and the tree or part it looks for them in. The war part is
// shown once the military operation's perk is bought, so that perk must be reachable outside it.
struct NamedPerk {
  int id;
  IdeologyType ideology;
  // Empty for anywhere in the tree.
  std::string_view part;
};

std::vector<NamedPerk> NamedPerks() {
  std::vector<NamedPerk> named;
  for (int id : kMilitarismStartPerks) named.push_back({id, IdeologyType::Militarism, {}});
  named.insert(named.end(), {{kIncomeCategoryPerk, IdeologyType::Capitalism, {}},
                             {kStateCoupPerk, IdeologyType::Imperialism, "war"},
                             {kMilitaryOperationPerk, IdeologyType::Imperialism, "additional"},
                             {kSpecialNewsPerk, IdeologyType::Imperialism, {}},
                             {kSpecialNewsPerk, IdeologyType::FreedomMode, {}}});
  return named;
}

// The trees need this many perks to leave the player choices.
constexpr int kMinimumTreePerks = 24;

}  // namespace

void CheckPerkContent(const PerkContent& content, ContentErrors& errors) {
  for (const PerkBranch& branch : content.branches) {
    for (const PerkTreePart* part : {&branch.main, &branch.additional, &branch.war}) CheckLayout(*part, errors);
  }
  // Checked once here rather than per ideology, which would repeat each clash for every ideology
  // sharing the tree.
  CheckLayout(content.shared, errors);

  std::vector<IdeologyTree> trees;
  trees.reserve(kIdeologyCount);
  for (int index = 0; index < kIdeologyCount; ++index) {
    // A tree's position in the vector equals its ideology's value; the lookups below index by it.
    const IdeologyTree& tree = trees.emplace_back(content, static_cast<IdeologyType>(index), errors);
    tree.CheckReferences();
    tree.CheckCycles();
    tree.CheckCount(kMinimumTreePerks);
  }

  for (const NamedPerk& named : NamedPerks()) {
    const IdeologyTree& tree = trees[static_cast<std::size_t>(named.ideology)];
    const PerkTreePart* part = tree.PartOf(named.id);
    if (!part) {
      errors.Add("perks", PerkRecordId(named.id), "must be in the " + tree.Name() + " tree; the game looks for it");
    } else if (!named.part.empty() && part->name != named.part) {
      errors.Add(part->file, PerkRecordId(named.id), "must be in the " + std::string(named.part) + " part");
    }
  }
  for (int id : kMilitarismStartPerks) {
    const AuthoredPerk* perk = content.FindAuthored(id);
    // A perk without a category yields an empty optional, which compares unequal and passes.
    if (perk && perk->item.Category() == PerkCategory::Category::Reaction) {
      errors.Add(perk->file, PerkRecordId(id), "is bought at a Militarism start, so it cannot be a Reaction perk");
    }
  }

  for (const AuthoredPerk& perk : content.perks) {
    const PerkItem& item = perk.item;
    const bool placed = std::ranges::any_of(trees, [&](const IdeologyTree& tree) { return tree.Contains(item.id); });
    if (!placed) errors.Add(perk.file, PerkRecordId(item.id), "is in no tree");
    if (item.icon == PerkSlot::kBlockedGlyph) {
      errors.Add(perk.file, PerkRecordId(item.id), "has the lock for its icon, which marks a locked slot");
    }
    if (item.specialCategory != SpecialCategory::None && item.onPurchasedText.empty()) {
      errors.Add(perk.file, PerkRecordId(item.id), "has a special category but no onPurchasedText");
    }
    for (std::size_t index = 0; index < item.requiredPerkByIdeology.size(); ++index) {
      const int required = item.requiredPerkByIdeology[index];
      // CheckReferences visits only perks inside a tree, so a requirement set for an ideology
      // whose tree lacks the perk would go unnoticed there.
      if (required != 0 && !trees[index].Contains(item.id)) {
        errors.Add(perk.file, PerkRecordId(item.id),
                   "names a requirement under " + trees[index].Name() + ", whose tree does not hold the perk");
      }
    }
  }
}

// Adds to whatever the set already holds; perks sharing a popup text contribute it once.
void CollectPerkTerms(const PerkContent& content, std::set<std::string>& terms) {
  for (const AuthoredPerk& perk : content.perks) {
    terms.insert(PerkNameTerm(perk.item.id));
    terms.insert(PerkDescriptionTerm(perk.item.id));
    if (!perk.item.onPurchasedText.empty()) terms.insert(perk.item.onPurchasedText);
  }
}

void PrintPerkCounts(const PerkContent& content, std::ostream& out) {
  out << "perks: " << content.perks.size() << "\n";
  for (int index = 0; index < kIdeologyCount; ++index) {
    const auto ideology = static_cast<IdeologyType>(index);
    std::size_t count = 0;
    for (const PerkTreePart* part : content.PartsOf(ideology)) {
      // Adds one for each filled cell, so a perk placed twice counts twice here but once in
      // CheckCount.
      for (const PerkTreeCell& cell : part->cells) count += cell.perkData[static_cast<std::size_t>(index)] != nullptr;
    }
    out << "perk tree " << IdeologyTypeName(ideology) << ": " << count << "\n";
  }
}

}  // namespace manifesto
