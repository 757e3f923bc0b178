/*
 * Fills the ideologies and bonuses of a GameContent from two JSON arrays, found through its
 * contentDir, which must be set beforehand. Both loaders read a record's type first and then make
 * a second ContentRecord labelled with that type, so later errors name it and not a position. They
 * treat broken records differently: an ideology keeps its slot with the fields that could be read,
 * while a bonus is added only when complete.
 */
#include "game/game_content.h"

#include "game/content_reader.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

constexpr std::string_view kIdeologiesFile = "ideologies.json";
constexpr std::string_view kBonusesFile = "bonuses.json";

std::optional<BonusItem::BonusType> ParseBonusType(std::string_view name) {
  for (std::size_t i = 0; i < kBonusTypeNames.size(); ++i) {
    // The position in kBonusTypeNames is the enum value: "StopReaction" is found at 2. The names
    // must therefore keep the enum's order.
    if (kBonusTypeNames[i] == name) return static_cast<BonusItem::BonusType>(i);
  }
  return std::nullopt;
}

}  // namespace

void LoadIdeologies(GameContent& content, ContentErrors& errors) {
  const nlohmann::json json =
      ReadContentFile(ResolveContentPath(content.contentDir, std::string(kIdeologiesFile)), kIdeologiesFile, errors);
  if (json.is_discarded()) return;
  if (!json.is_array()) {
    errors.Add(kIdeologiesFile, "-", "must be an array of ideologies");
    return;
  }
  // Reset only once the file has proved to be an array, so an unreadable file leaves the earlier
  // list as it was.
  content.ideologies.assign(kIdeologyCount, IdeologyItem{});
  std::vector<bool> seen(kIdeologyCount, false);
  for (std::size_t i = 0; i < json.size(); ++i) {
    ContentRecord record(json[i], kIdeologiesFile, "#" + std::to_string(i), errors);
    std::string typeName;
    if (!record.Read("ideologyType", typeName)) continue;
    const auto type = ParseIdeologyType(typeName);
    if (!type) {
      record.Error("unknown ideologyType \"" + typeName + "\"");
      continue;
    }
    const auto index = static_cast<std::size_t>(*type);
    ContentRecord named(json[i], kIdeologiesFile, typeName, errors);
    // A repeated type is reported but still read into the same slot, so its readable fields
    // replace those of the first record.
    if (seen[index]) named.Error("appears twice");
    seen[index] = true;
    IdeologyItem& item = content.ideologies[index];
    item.ideologyType = *type;
    // Not chained like the bonus fields: each bad field gets its own report and leaves only that
    // field at its default.
    named.ReadGlyph("icon", item.icon);
    named.Read("nameTerm", item.nameTerm);
    named.Read("descriptionTerm", item.descriptionTerm);
    named.ReadColorText("color", item.color);
  }
  // The game indexes ideologies by type, so every type needs its record.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i]) continue;
    const auto type = static_cast<IdeologyType>(i);
    errors.Add(kIdeologiesFile, IdeologyTypeName(type), "is missing");
    // A default item claims to be Communism, value 0; without this, a missing Pacifism would leave
    // slot 7 with the wrong type.
    content.ideologies[i].ideologyType = type;
  }
}

void LoadBonuses(GameContent& content, ContentErrors& errors) {
  const nlohmann::json json =
      ReadContentFile(ResolveContentPath(content.contentDir, std::string(kBonusesFile)), kBonusesFile, errors);
  if (json.is_discarded()) return;
  if (!json.is_array()) {
    errors.Add(kBonusesFile, "-", "must be an array of bonuses");
    return;
  }
  content.bonuses.clear();
  for (std::size_t i = 0; i < json.size(); ++i) {
    ContentRecord record(json[i], kBonusesFile, "#" + std::to_string(i), errors);
    std::string typeName;
    if (!record.Read("type", typeName)) continue;
    const auto type = ParseBonusType(typeName);
    if (!type) {
      record.Error("unknown bonus type \"" + typeName + "\"");
      continue;
    }
    ContentRecord named(json[i], kBonusesFile, typeName, errors);
    BonusItem item;
    item.type = *type;
    std::string glow;
    // The && chain stops at the first bad field, so a bonus with several reports one of them per
    // load.
    const bool complete = named.ReadGlyph("icon", item.icon) && named.Read("effectValue", item.effectValue) &&
                          named.Read("name", item.name) && named.Read("description", item.description) &&
                          named.ReadColor("glowColor", item.glowColor) && named.Read("soundClip", item.soundClip);
    // Bonuses keep the file's order and a type may occur twice, so find one by its `type` and not
    // by its index.
    if (complete) content.bonuses.push_back(std::move(item));
  }
}

}  // namespace manifesto
